// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Logic {

// Shows the current scale (the listed one, or the user scale in slot 0 when
// userscale is set) over the whole neck and the keyboard, and names it.
void ShowScale();

} // namespace Logic
