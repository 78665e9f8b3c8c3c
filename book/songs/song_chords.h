// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/symbols/symbol.h"
#include "logic/chordsearch.h"

#include <array>
#include <optional>

// How the song job plays a chord: the one place it asks for a fingering.
namespace Book {

// The best-ranked fingering of the chord on strings tuned to tuning (open
// notes indexed by string 1..6, without the capo) with a capo on fret capo
// (0 for none), frets counted from the capo, among those a ChordPro define
// can hold; nothing when no fingering sounds it.
std::optional<Logic::Fingering> BestSongFingering(const ChordSymbol& chord,
                                                  const std::array<int, 7>& tuning, int capo);

} // namespace Book
