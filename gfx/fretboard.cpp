// SPDX-License-Identifier: GPL-3.0-or-later
// The fretboard and the note dots on it.
#include "gfx/gfx.h"

#include "model/globals.h"

#include <string>

namespace Gfx {
namespace {

// Fret n spans x = 27n+3 .. 27n+30; string s runs along y = 23s+19.
int FretLeft(int f) {
    return 27 * f + 3;
}
int StringY(int s) {
    return 23 * s + 19;
}
int TextRow(int s) {
    return 23 * s + 12;
}

// The disc of a dot: 22 x 21 pixels inside the fret cell, centred on the string.
void DotEllipse(int f, int s) {
    canvas->Ellipse(FretLeft(f) + 3, StringY(s) - 10, FretLeft(f) + 25, StringY(s) + 11);
}

} // namespace

void DrawFretboard() {
    if (!canvas) return;
    canvas->pen = colOutline;
    canvas->brush = colBoard;
    canvas->Rectangle(30, 30, 679, 170);
    for (int i = 2; i <= Globals::kFrets; ++i) {
        canvas->MoveTo(FretLeft(i), 30);
        canvas->LineTo(FretLeft(i), 170);
    }
    canvas->pen = colWhite;
    for (int s = 1; s <= Globals::kStrings; ++s) {
        canvas->MoveTo(30, StringY(s));
        canvas->LineTo(678, StringY(s));
    }
    // A two-digit number starts half a character further left, so both kinds
    // stand over the middle of their fret.
    for (int n = 1; n <= Globals::kFrets; ++n)
        WriteText(n < 10 ? 27 * n + 13 : 27 * n + 9, 8, std::to_string(n));
}

void DrawDot(int f, int s) {
    if (!canvas || f < 1 || f > Globals::kFrets || s < 1 || s > Globals::kStrings) return;
    int note = f + Globals::tuning[s];
    while (note > 12) note -= 12;
    canvas->pen = colWindow;
    canvas->brush = colWindow;
    DotEllipse(f, s);
    if (note >= 1) WriteText(FretLeft(f) + 6, TextRow(s), Globals::notename[note]);
}

void EraseDot(int f, int s) {
    if (!canvas || f < 1 || f > Globals::kFrets || s < 1 || s > Globals::kStrings) return;
    canvas->pen = colBoard;
    canvas->brush = colBoard;
    DotEllipse(f, s);
    // The disc covered the string across its whole width: draw that piece again.
    canvas->pen = colWhite;
    canvas->MoveTo(FretLeft(f) + 3, StringY(s));
    canvas->LineTo(FretLeft(f) + 25, StringY(s));
}

} // namespace Gfx
