// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the four selection lists of the main window do to the chord, the
// scale and the board, and the mode switch. Entries count from 1, as the
// tables do; 0 stands for a list with nothing to pick.
namespace Logic {

// Which way a step of a list goes: up to the previous entry, down to the next.
enum class ListDirection { Up = 1, Down = 2 };

// The entry a list shows after one step in direction from current (0 when it
// has no selection); at either end the list stays on its
// entry, which is then applied again, and a list without a selection starts
// again from its first entry. 0 when the list has no entries.
int StepEntry(int current, int count, ListDirection direction);

// Root entry c: in chord mode the chord moves by the distance from the root
// in force, in scale mode the scale stands on the new root.
void ApplyRoot(int c);
// Chord type c over the root in force, which may differ from the Root list's
// selection once the bass has been moved.
void ApplyChord(int c);
// Listed scale c takes the place of the user scale.
void ApplyScale(int c);
// Tuning c: the same chord searched again on the new strings, or the scale
// shown on them.
void ApplyTuning(int c);

// Chord mode to scale mode and back: every list on its first entry, the
// standard tuning, and the mode's start picture.
void ToggleMode();

} // namespace Logic
