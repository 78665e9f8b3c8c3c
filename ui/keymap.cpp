// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keymap.h"

int VirtualKey(const QKeyEvent*) { return 0; }
void FormKeyDown(int) {}
void ToggleFilter() {}
