// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The open-string name left of the nut (x = 7 on the string's text row) is a
// field two cells wide: a one-character name is written with a blank after
// it, so it always covers a two-character name written there before.
namespace Logic {

// Writes notename[tuning[s]] in the field of string s.
void WriteOpenStringName(int s);
// Blanks the field of string s with two blanks.
void BlankOpenStringName(int s);
// The text row of string s (y of its open-string and tuning names).
constexpr int StringRow(int s) {
    return 23 * s + 12;
}

} // namespace Logic
