// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/symbols/symbol.h"
#include "logic/chordsearch.h"
#include "model/instrument.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

// How the song job plays a chord: the one place it asks for a fingering.
namespace Book {

// The best-ranked fingering of the chord on the instrument (as tuned, without
// the capo) with a capo on fret capo (0 for none), frets counted from the
// capo, among those a ChordPro define can hold; nothing when no fingering
// sounds it.
std::optional<Logic::Fingering>
BestSongFingering(const ChordSymbol& chord, const Instruments::Instrument& instrument, int capo);

// BestSongFingering of each chord, at its chord's index. A song of many
// different chords has them ranked on several threads at once: the ranking
// reads no program state.
std::vector<std::optional<Logic::Fingering>>
BestSongFingerings(const std::vector<ChordSymbol>& chords,
                   const Instruments::Instrument& instrument, int capo);

// BestSongFingering with what it found kept: the songs of a book share most
// of their chords, and each is ranked once.
class SongFingerings {
  public:
    std::optional<Logic::Fingering> Best(const ChordSymbol& chord,
                                         const Instruments::Instrument& instrument, int capo);
    // Best of each chord; those not yet found are ranked as BestSongFingerings ranks them.
    std::vector<std::optional<Logic::Fingering>> Best(const std::vector<ChordSymbol>& chords,
                                                      const Instruments::Instrument& instrument,
                                                      int capo);

  private:
    using Key = std::tuple<std::string, std::string, std::string, int>;
    // By the symbol's text, the instrument's name, its tuning and the capo.
    std::map<Key, std::optional<Logic::Fingering>> found;
};

} // namespace Book
