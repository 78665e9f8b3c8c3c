// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/song_chords.h"

#include "book/chordpro_define.h"
#include "book/ranking.h"

namespace Book {

std::optional<Logic::Fingering> BestSongFingering(const ChordSymbol& chord,
                                                  const std::array<int, 7>& tuning, int capo) {
    ChordToRank rank = ChordOfNotes(chord.notes, chord.Root(), chord.bass);
    // What the symbol itself lets a voicing leave out, besides the usual.
    for (int n = 1; n <= 12; ++n)
        if (chord.MayOmit(false).has(n) && n != chord.Root() && n != chord.bass)
            rank.optional.add(n);
    rank.bassname = (chord.slash ? *chord.slash : chord.root).Text();
    // The song names its bass: the root, or the slash bass.
    rank.inversions = false;
    RankOptions options;
    options.tuning = tuning;
    options.capo = capo;
    // No define reaches above the last row of a diagram at the highest base fret.
    options.maxfret = kMaxDefineBaseFret + kDefineFretRows - 1;
    for (const auto& f : RankFingerings(rank, options))
        if (FitsDefine(f.frets)) return f.frets;
    return std::nullopt;
}

} // namespace Book
