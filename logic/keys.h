// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lit keys of the keyboard (keyon) and their picture.
namespace Logic {

// Unlights every lit key.
void DarkenKeyboard();

} // namespace Logic
