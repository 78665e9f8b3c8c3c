// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/chordpro.h"

#include "book/readingname.h"
#include "cli/music_args.h"
#include "logic/diagrams.h"
#include "logic/entry.h"
#include "logic/naming.h"
#include "logic/readings.h"
#include "model/globals.h"

namespace Cli {

std::string ChordProDefine(const std::string& name, const Logic::Fingering& frets) {
    const int base = Logic::DiagramStartFret(frets);
    std::string line = "{define: " + name + " base-fret " + std::to_string(base) + " frets";
    for (int s = Globals::kStrings; s >= 1; --s) {
        const int f = frets[static_cast<std::size_t>(s)];
        line += ' ';
        line += f < 0 ? "x" : f == 0 ? "0" : std::to_string(f - base + 1);
    }
    return line + "}";
}

ChordNaming NameOfFingering(const Logic::Fingering& frets, const Book::Spelling& spelling) {
    const auto [notes, bass] = Logic::ChordOfFrets(frets, Globals::tuning);
    // The reading a chord book would print first; the program's own name
    // only should no reading fit.
    const auto readings = Book::SpelledReadings(notes, bass, spelling);
    if (!readings.empty() && !readings.front().name.empty())
        return {Utf8(readings.front().name), readings.front().root};
    return {Utf8(Logic::ChordName(notes, bass, 1)), bass};
}

std::string ChordProName(const Logic::Fingering& frets, const Book::Spelling& spelling) {
    return NameOfFingering(frets, spelling).name;
}

} // namespace Cli
