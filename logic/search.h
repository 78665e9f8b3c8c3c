// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>

// The fingering search: playable fingerings of chordset around one placement
// of the bass (root on one string at one fret) at a time.
namespace Logic {

constexpr int kMaxPositions = 500;

extern int notecount;
extern int bassfret;
extern int bassstring;
extern int fretsbelow;
extern int fretsabove;
extern int spanshift;
extern int spanshiftmax;
extern int stepstring;
extern int posindex;
extern int poscount;
extern std::array<int, 7> candidate;                                // 1..6
extern std::array<std::array<int, 25>, 7> fretnote;                 // [1..6][0..24]
extern std::array<std::array<int, 7>, kMaxPositions + 1> positions; // [1..500][1..6]

// Puts the search state back to its start values (all zero).
void ResetSearch();

void ShowChordOnFretboard();
// 1: from the first placement; 2: from the next one; 3: from the previous one.
void FindPositions(int kind);
void NextPosition();
void PrevPosition();
bool PositionIsPoor();
void StepCandidate();
void AdvanceBass();
void RetreatBass();

} // namespace Logic
