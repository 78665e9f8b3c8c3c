// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/chordsearch.h"
#include "model/noteset.h"

#include <array>
#include <vector>

// The shapes the ranking chooses from, for one set of notes over a bass:
// the program's own fingerings and the shapes with unplayed upper strings
// for three notes or more, and for two notes the shapes that sound both.
namespace Book {

// Every shape of notes over bass in tuning (open notes of strings 1..6),
// placement by placement, nothing filtered.
std::vector<Logic::Fingering> ShapesOf(NoteSet notes, int bass, const std::array<int, 7>& tuning);

} // namespace Book
