// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/chordpro.h"

#include "book/songs/chordpro_define.h"
#include "book/symbols/readingname.h"
#include "cli/music_args.h"
#include "logic/naming.h"
#include "logic/readings.h"

namespace Cli {

// Names fingerings and writes them as ChordPro definitions. NameOfFingering works out the sounding
// notes and picks a name, ChordProName keeps just its text, and ChordProDefine passes a name and
// frets on to the directive writer.
std::string ChordProDefine(const std::string& name, const Logic::Fingering& frets,
                           Book::DefineFingers fingers, int strings) {
    return Book::DefineDirective(name, frets, fingers, strings);
}

Book::DefineFingers DefineFingersOf(const Args& args) {
    return args.Has("--no-fingers") ? Book::DefineFingers::Without : Book::DefineFingers::With;
}

Option NoFingersOption() {
    return {"--no-fingers", false,
            "write the defines without their fingers part, for readers such as chordii that "
            "refuse it"};
}

ChordNaming NameOfFingering(const Logic::Fingering& frets, const Instruments::Instrument& sounding,
                            const Book::Spelling& spelling) {
    // The instrument must already include the capo, since notes and bass are taken from it as it
    // sounds.
    const Instruments::Sounded sound = Instruments::SoundOf(frets, sounding);
    const NoteSet notes = sound.notes;
    const int bass = sound.bass;
    // The reading a chord book would print first; the program's own name
    // only should no reading fit.
    const auto readings = Book::SpelledReadings(notes, bass, spelling);
    // The first reading is the preferred one; an empty name counts as no reading.
    if (!readings.empty() && !readings.front().name.empty())
        return {Utf8(readings.front().name), readings.front().root};
    // The fallback name is built on the bass, so the bass is also returned as the root.
    return {Utf8(Logic::ChordName(notes, bass, Logic::NameKind::FromRoot)), bass};
}

std::string ChordProName(const Logic::Fingering& frets, const Instruments::Instrument& sounding,
                         const Book::Spelling& spelling) {
    return NameOfFingering(frets, sounding, spelling).name;
}

} // namespace Cli
