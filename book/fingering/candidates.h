// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/mutedsearch.h"
#include "model/noteset.h"

#include <array>
#include <vector>

// The shapes the ranking chooses from, for one set of notes over a bass:
// the program's own fingerings and the shapes with unplayed upper strings
// for three notes or more, and for two notes the shapes that sound both.
namespace Book {

// The shapes of two notes with bass on the lowest played string: every
// played string sounds one of them, both sound, in the program's spans of
// four frets around each placement of the bass. Placements in the order the
// Right arrow visits them (frets up from 0, within a fret from string 6 up).
std::vector<Logic::MutedPlacement> TwoNotePlacements(NoteSet notes, int bass,
                                                     const std::array<int, 7>& tuning);

// Every shape of notes over bass in tuning (open notes of strings 1..6),
// placement by placement, nothing filtered. Leaves the program's state as
// it found it.
std::vector<Logic::Fingering> ShapesOf(NoteSet notes, int bass, const std::array<int, 7>& tuning);

} // namespace Book
