// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/songs/song_chords.h"

#include "book/fingering/playability.h"
#include "book/fingering/ranking.h"
#include "book/songs/chordpro_define.h"

namespace Book {

std::optional<Logic::Fingering>
BestSongFingering(const ChordSymbol& chord, const Instruments::Instrument& instrument, int capo) {
    ChordToRank rank = ChordOfSymbol(chord);
    // The song names its bass: the root, or the slash bass; an instrument
    // that sounds no bass plays its chords in any inversion.
    rank.inversions = !SoundsABass(instrument);
    RankOptions options;
    options.instrument = instrument;
    options.capo = capo;
    // No define reaches above the last row of a diagram at the highest base fret.
    options.maxfret = kMaxDefineBaseFret + kDefineFretRows - 1;
    for (const auto& f : RankFingerings(rank, options))
        if (FitsDefine(f.frets, instrument.strings)) return f.frets;
    return std::nullopt;
}

} // namespace Book
