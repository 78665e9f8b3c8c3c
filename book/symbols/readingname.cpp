// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/symbols/readingname.h"

#include "logic/chordqualities.h"
#include "model/notes.h"

namespace Book {

// Turns chord readings into names spelt to the given Spelling. SpelledReadings passes Logic twelve
// spelt note names, then replaces each reading's name with the one SpellReadingName builds from
// root, quality and any slash bass. The quality's degrees decide whether the root is spelt as
// minor and which letter a bass inside the chord takes.
std::string SpellReadingName(const Logic::Reading& reading, const Spelling& s) {
    const Logic::ChordQuality* quality = nullptr;
    for (const auto& q : Logic::ChordQualities())
        if (reading.quality == q.symbol) quality = &q;
    bool minor = false;
    if (quality) {
        Logic::ForEachDegree(quality->degrees, [&](const Logic::ChordDegree& d) {
            if (d.number == 3 && d.semitones == 3) minor = true;
        });
    }
    const NoteName root = SpellRoot(reading.root, minor, s);
    std::string name = root.Text() + reading.quality;
    if (reading.bass == reading.root) return name;
    // Adding 12 keeps the remainder from going negative: bass 1 over root 10 gives 3.
    const int above = (reading.bass - reading.root + 12) % 12;
    std::optional<NoteName> bass;
    if (quality && reading.bassinchord) {
        Logic::ForEachDegree(quality->degrees, [&](const Logic::ChordDegree& d) {
            if (d.semitones == above && !bass) bass = SpellDegree(root, d.number, d.semitones);
        });
    }
    // A side forced without a key also overrides the degree spelling: with sharps, C7 over its
    // seventh ends in A#, not Bb.
    const bool forced = !s.key && s.side != Spelling::Side::Either;
    if (!bass || forced) bass = SpellRoot(reading.bass, false, s);
    return name + "/" + bass->Text();
}

std::vector<Logic::Reading> SpelledReadings(NoteSet notes, int bass, const Spelling& s) {
    Logic::NoteNames names;
    for (int p = 1; p <= 12; ++p)
        names[static_cast<std::size_t>(p)] = SpellRoot(p, false, s).Text();
    auto readings = Logic::ChordReadings(notes, bass, &names);
    for (auto& r : readings) r.name = SpellReadingName(r, s);
    return readings;
}

} // namespace Book
