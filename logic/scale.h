// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/noteset.h"

namespace Logic {

// Shows the current scale (the listed one, or the user scale in slot 0 when
// userscale is set) over the whole neck and the keyboard, and names it.
void ShowScale();

// The first listed scale (1..scalecount) whose interval set is exactly
// `intervals`, or 0 (the user scale slot) when none is.
int RecogniseUserScale(NoteSet intervals);

} // namespace Logic
