// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/noteset.h"

#include <string>

// How chord books name the notes of a chord or a scale against its root.
// Intervals are given as the program's interval values: 1 the root, 2 a
// semitone above it, up to 12, the major seventh.
namespace Book {

// A chord tone as chord books write it: 1 3 5 b7, b3 b5, #5 in an augmented
// chord, 9 11 13 for the tensions above a third (2 and 4 in sus chords),
// bb7 in a diminished seventh. chord holds every interval of the chord.
std::string ChordToneName(int interval, NoteSet chord);

// A degree of a scale: a seven-note scale numbers its notes 1 to 7 in turn
// and marks how each differs from the major scale's (Lydian's #4, the
// altered scale's b4); other scales take the plain names (1 b3 4 b5 5 b7).
std::string ScaleDegreeName(int interval, NoteSet scale);

// The degree number of such a name: 7 for "bb7", 9 for "#9", 1 for "1".
int DegreeNumber(const std::string& name);

} // namespace Book
