// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/chordsearch.h"
#include "model/instrument.h"
#include "model/noteset.h"

#include <vector>

// The shapes the ranking chooses from, for one set of notes over a bass:
// the program's own fingerings and the shapes with unplayed upper strings
// for three notes or more, and for two notes the shapes that sound both.
namespace Book {

// Every shape of notes over bass on the instrument as it sounds (with the
// capo on) with no fret above maxfret, placement by placement, nothing else
// filtered: on a six-string guitar the program's own, on another instrument
// its strings, short strings and frets, the bass of a re-entrant tuning its
// lowest pitch.
std::vector<Logic::Fingering> ShapesOf(NoteSet notes, int bass,
                                       const Instruments::Instrument& sounding, int maxfret);

} // namespace Book
