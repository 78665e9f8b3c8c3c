// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/search.h"

namespace Logic {

int notecount = 0;
int bassfret = 0;
int bassstring = 0;
int fretsbelow = 0;
int fretsabove = 0;
int spanshift = 0;
int spanshiftmax = 0;
int stepstring = 0;
int posindex = 0;
int poscount = 0;
std::array<int, 7> candidate{};
std::array<std::array<int, 25>, 7> fretnote{};
std::array<std::array<int, 7>, kMaxPositions + 1> positions{};

void ResetSearch() {
    notecount = bassfret = bassstring = fretsbelow = fretsabove = 0;
    spanshift = spanshiftmax = stepstring = posindex = poscount = 0;
    candidate.fill(0);
    for (auto& row : fretnote) row.fill(0);
    for (auto& p : positions) p.fill(0);
}

void ShowChordOnFretboard() {}
void FindPositions(int) {}
void NextPosition() {}
void PrevPosition() {}
bool PositionIsPoor() { return false; }
void StepCandidate() {}
void AdvanceBass() {}
void RetreatBass() {}

} // namespace Logic
