// SPDX-License-Identifier: GPL-3.0-or-later
// The fretboard and the note dots on it.
#include "gfx/board.h"
#include "gfx/gfx.h"

#include "model/globals.h"

#include <string>

namespace Gfx {
namespace {

// Draws the board and puts note dots on it or takes them off, straight onto the shared canvas. The
// public procedures return at once when canvas is null, so this helper relies on them for that
// check. They also leave the pen and brush changed.
void DotEllipse(int f, int s) {
    const Board::Box disc = Board::DotBox(f, s);
    canvas->Ellipse(disc.left, disc.top, disc.right, disc.bottom);
}

} // namespace

void DrawFretboard() {
    if (!canvas) return;
    using Board::kFretboard;
    canvas->pen = colOutline;
    canvas->brush = colBoard;
    canvas->Rectangle(kFretboard.left, kFretboard.top, kFretboard.right, kFretboard.bottom);
    // Starts at 2 because FretLeft(1) is 30, where the outline's left edge already stands.
    for (int i = 2; i <= Globals::kFrets; ++i) {
        canvas->MoveTo(Board::FretLeft(i), kFretboard.top);
        canvas->LineTo(Board::FretLeft(i), kFretboard.bottom);
    }
    canvas->pen = colWhite;
    for (int s = 1; s <= Globals::kStrings; ++s) {
        canvas->MoveTo(kFretboard.left, Board::StringY(s));
        // The end point is not drawn, so the string stops at x = 677 and leaves the outline's
        // right edge at 678 whole.
        canvas->LineTo(kFretboard.right - 1, Board::StringY(s));
    }
    for (int n = 1; n <= Globals::kFrets; ++n)
        WriteText(Board::FretNumberX(n), Board::kFretNumberY, std::to_string(n));
}

void DrawDot(int f, int s) {
    if (!canvas || f < 1 || f > Globals::kFrets || s < 1 || s > Globals::kStrings) return;
    // Fret 5 on a string tuned to 8 gives 13, which wraps to note 1.
    int note = f + Globals::tuning[s];
    while (note > 12) note -= 12;
    canvas->pen = colWindow;
    canvas->brush = colWindow;
    DotEllipse(f, s);
    if (note >= 1) WriteText(Board::DotTextX(f), Board::TextRow(s), Globals::notename[note]);
}

void EraseDot(int f, int s) {
    if (!canvas || f < 1 || f > Globals::kFrets || s < 1 || s > Globals::kStrings) return;
    canvas->pen = colBoard;
    canvas->brush = colBoard;
    DotEllipse(f, s);
    // The disc covered the string across its whole width: draw that piece again.
    const Board::Box disc = Board::DotBox(f, s);
    canvas->pen = colWhite;
    canvas->MoveTo(disc.left, Board::StringY(s));
    canvas->LineTo(disc.right, Board::StringY(s));
}

} // namespace Gfx
