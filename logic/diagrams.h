// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text outputs written into the Diagrams window.
namespace Logic {

void AddChordDiagram();
void AddAllDiagrams();
void AddScalesForChord();
void AddScaleChart();

} // namespace Logic
