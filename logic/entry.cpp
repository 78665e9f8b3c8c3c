// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/entry.h"

namespace Logic {

void KeyboardClick(int, int, Button) {}
void FretboardClick(int, int, Button) {}
void NutClick(int, int, Button) {}
void PegClick(int, int, Button) {}
void ChordFromKeys() {}
void ChordFromFrets() {}
void ShowChordOnKeyboard() {}
void NextBass() {}
int KeyAt(int, int) { return 1; }
int FretAt(int x) { return (x - 31) / 27 + 1; }
int StringAt(int y) { return (y - 31) / 23 + 1; }

} // namespace Logic
