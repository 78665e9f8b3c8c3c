// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Building the chord by hand: keys, frets, the nut and the tuning column.
namespace Logic {

enum class Button { Left, Right, Middle };

void KeyboardClick(int x, int y, Button button);
void FretboardClick(int x, int y, Button button);
void NutClick(int x, int y, Button button);
void PegClick(int x, int y, Button button);
void ChordFromKeys();
void ChordFromFrets();
void ShowChordOnKeyboard();
void NextBass();

// Hit tests: the key (1..41) under a keyboard point, fret (1..24) and string (1..6) under a board
// point.
int KeyAt(int x, int y);
int FretAt(int x);
int StringAt(int y);

} // namespace Logic
