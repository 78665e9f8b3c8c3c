// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What each string shows on the board: a dot on its fret or its open-string
// name left of the nut, and its tuning name right of the board.
namespace Logic {

// The open-string name is a field two cells wide: a one-character name is
// written with a blank after it, so it always covers a two-character name
// written there before. Writes notename[tuning[s]] there.
void WriteOpenStringName(int s);
// Blanks the open-string field of string s with two blanks.
void BlankOpenStringName(int s);
// Writes notename[tuning[s]] in the tuning column.
void WriteTuningName(int s);
// Blanks the tuning name of string s with two blanks.
void BlankTuningName(int s);
// Shows what fret[s] says: a dot, the open-string name, or nothing for a
// string not played.
void ShowString(int s);
// Takes away what string s shows: its dot, or its open-string name.
void HideString(int s);

} // namespace Logic
