// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/midas.h"

namespace Midas {

std::function<void(bool)> setTimer1Enabled;

void InitSound() {}
void CloseSound() {}
void SoundError() {}
void StartStrum() {}
void StrumTick() {}
int NoteRate(int) { return 0; }

} // namespace Midas
