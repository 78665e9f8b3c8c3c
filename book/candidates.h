// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/mutedsearch.h"
#include "model/instrument.h"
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

// Every shape of notes over bass on the instrument as it sounds, nothing
// filtered. On a six-string guitar the program's own searches, placement by
// placement (leaving the program's state as they found it); on another
// instrument every shape whose strings each sound a note of notes or stay
// unplayed, all of them sounding, bass the lowest pitch, within a span of
// four frets that may start anywhere on the neck, the lower spans first.
std::vector<Logic::Fingering> ShapesOf(NoteSet notes, int bass,
                                       const Instruments::Instrument& sounding);

} // namespace Book
