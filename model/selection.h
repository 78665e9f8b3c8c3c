// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The choices the main window's lists show, as state the view displays: the
// logic reads them here, never back from a widget.
namespace Globals {

// The item picked in the Basic Scales list, from 0 (item i shows
// scales[i + 1]); -1 when the list has none picked.
extern int scaleitem;

} // namespace Globals
