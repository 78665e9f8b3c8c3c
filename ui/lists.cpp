// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lists.h"

void StepRoot(int) {}
void StepChord(int) {}
void StepScale(int) {}
void StepTuning(int) {}
void ToggleMode() {}
