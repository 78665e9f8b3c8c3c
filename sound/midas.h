// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

// The sound's lifetime and the strummed chord.
namespace Midas {

void InitSound();
void CloseSound();
void SoundError();
void StartStrum();
void StrumTick();
int NoteRate(int string);

// Timer1 of the main window, which paces the strum: the window installs
// functions that enable and disable it.
extern std::function<void(bool)> setTimer1Enabled;

} // namespace Midas
