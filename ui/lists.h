// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The four selection lists of the main window and the mode switch.
// A direction is 1 (up, the previous item) or 2 (down, the next item).
void StepRoot(int direction);
void StepChord(int direction);
void StepScale(int direction);
void StepTuning(int direction);
void ToggleMode();
