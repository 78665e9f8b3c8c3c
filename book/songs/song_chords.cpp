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
    // The best few almost always hold one a define can write; only when none
    // does are they all ranked.
    constexpr std::size_t kFew = 8;
    const auto few = BestFingerings(rank, options, kFew);
    for (const auto& f : few)
        if (FitsDefine(f.frets, instrument.strings)) return f.frets;
    if (few.size() < kFew) return std::nullopt;
    for (const auto& f : RankFingerings(rank, options))
        if (FitsDefine(f.frets, instrument.strings)) return f.frets;
    return std::nullopt;
}

std::optional<Logic::Fingering> SongFingerings::Best(const ChordSymbol& chord,
                                                     const Instruments::Instrument& instrument,
                                                     int capo) {
    // A symbol's text says all it is: the same text is the same chord.
    auto key =
        std::make_tuple(chord.text, instrument.name, Instruments::TuningText(instrument), capo);
    auto it = found.find(key);
    if (it == found.end())
        it = found.emplace(std::move(key), BestSongFingering(chord, instrument, capo)).first;
    return it->second;
}

} // namespace Book
