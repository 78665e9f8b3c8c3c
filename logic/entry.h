// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/noteset.h"

#include <array>

// Building the chord by hand: keys, frets, the nut and the tuning column.
namespace Logic {

enum class Button { Left, Right, Middle };

void KeyboardClick(int x, int y, Button button);
void FretboardClick(int x, int y, Button button);
void NutClick(int x, int y, Button button);
void PegClick(int x, int y, Button button);
void ChordFromKeys();
// The chord of the dots (ChordOfTheBoard), no longer browsable, named in both boxes.
void ChordFromFrets();
// chordset and root from the board's fingering: the chord it sounds, over its lowest string.
void ChordOfTheBoard();
void ShowChordOnKeyboard();
void NextBass();

// Hit tests: the key (1..41) under a keyboard point, fret (1..24) and string (1..6) under a board
// point.
int KeyAt(int x, int y);
int FretAt(int x);
int StringAt(int y);

// The notes a fingering sounds in a tuning (both indexed by string 1..6, a
// negative fret for a string not played) and its bass: the note of the
// highest-numbered string played, the lowest in pitch order; 0 for none.
struct FrettedChord {
    NoteSet notes;
    int bass = 0;
};
FrettedChord ChordOfFrets(const std::array<int, 7>& frets, const std::array<int, 7>& tuning);

} // namespace Logic
