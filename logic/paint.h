// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/entry.h"

// The main window's picture and its mouse, apart from the window itself.
namespace Logic {

// Rebuilds the whole picture of the main window from the program state onto
// the current canvas. The first paint brings up the default C major chord and
// searches it; every later paint takes the chord from the dots on the board.
void PaintMainWindow();

// Maps a mouse press at (x, y), in client pixels of the main window, to the
// note-entry operation of the region it falls in; presses outside every
// region, and on the fretboard or the nut in scale mode, do nothing.
void DispatchMouseDown(Button button, int x, int y);

} // namespace Logic
