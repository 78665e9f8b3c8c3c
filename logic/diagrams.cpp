// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/diagrams.h"

namespace Logic {

void AddChordDiagram() {}
void AddAllDiagrams() {}
void AddScalesForChord() {}
void AddScaleChart() {}

} // namespace Logic
