// SPDX-License-Identifier: GPL-3.0-or-later
// The 41-key keyboard: outlines, and each key painted in its normal or lit colour.
#include "gfx/board.h"
#include "gfx/gfx.h"

#include "model/globals.h"

namespace Gfx {
namespace {

using Board::KeyShape;
using Board::kKeyboard;
using Board::kKeyPlaces;
using Board::kKeySeamY;
using Board::kOctaveWidth;

void Line(int x0, int y0, int x1, int y1) {
    canvas->MoveTo(x0, y0);
    canvas->LineTo(x1, y1);
}

// Paints key k (1..41) with the given face colour and writes its name strip.
void PaintKey(int key, Colour face, bool named) {
    if (!canvas || key < 1 || key > Globals::kKeys) return;
    int x = kKeyboard.left, note = key;
    while (note > 12) x += kOctaveWidth, note -= 12;
    const Board::KeyPlace place = kKeyPlaces[note];
    x += place.offset;

    canvas->pen = colOutline;
    canvas->brush = face;
    if (place.shape == KeyShape::Black) {
        canvas->Rectangle(x + Board::kBlackKeyInset, kKeyboard.top, x + Board::kBlackKeyEnd,
                          kKeySeamY + 1);
    } else {
        // The upper part narrows where black keys stand beside it.
        const int width = Board::kWhiteKeyWidth;
        const int upperLeft = place.shape == KeyShape::LeftWhite ? x : x + 8;
        const int upperRight = place.shape == KeyShape::RightWhite ? x + width : x + 20;
        canvas->Rectangle(upperLeft, kKeyboard.top, upperRight, kKeySeamY + 1);
        canvas->Rectangle(x, kKeySeamY, x + width, kKeyboard.bottom);
        // Painting over the border between the two parts makes them one face.
        canvas->pen = face;
        Line(upperLeft + 1, kKeySeamY, upperRight - 1, kKeySeamY);
    }

    const std::string& name = Globals::notename[note];
    const bool single = name.size() == 1;
    const int namex = single ? x + 10 : x + 5;
    WriteText(namex, Board::kKeyNameY, named ? name : std::string(single ? " " : "  "));
}

} // namespace

void DrawKeyboard() {
    if (!canvas) return;
    canvas->pen = colOutline;
    canvas->brush = colBlack;
    canvas->Rectangle(kKeyboard.left, kKeyboard.top, kKeyboard.right, kKeyboard.bottom);
    // Outlines around each black key and between the white keys below it.
    auto blackKeyOutline = [](int c) {
        canvas->MoveTo(c - 8, kKeyboard.top);
        canvas->LineTo(c - 8, kKeySeamY);
        canvas->LineTo(c + 8, kKeySeamY);
        canvas->LineTo(c + 8, kKeyboard.top);
        Line(c, kKeySeamY, c, kKeyboard.bottom - 1);
    };
    // Every line stands where two white keys meet, step after step from C|D.
    const int step = Board::kWhiteKeyStep;
    for (int octave = 0; octave <= 3; ++octave) {
        const int a = kKeyboard.left + step + kOctaveWidth * octave;
        blackKeyOutline(a);
        blackKeyOutline(a + step);
        if (octave == 3) break; // the part-octave ends after D#
        Line(a + 2 * step, kKeyboard.top, a + 2 * step, kKeyboard.bottom - 1);
        for (int i = 3; i <= 5; ++i) blackKeyOutline(a + step * i);
        Line(a + 6 * step, kKeyboard.top, a + 6 * step, kKeyboard.bottom - 1);
    }
    for (int k = 1; k <= Globals::kKeys; ++k) UnlightKey(k);
}

void LightKey(int key) {
    PaintKey(key, colLit, true);
}

void UnlightKey(int key) {
    if (key < 1 || key > Globals::kKeys) return;
    const int note = (key - 1) % 12 + 1;
    PaintKey(key, kKeyPlaces[note].shape == KeyShape::Black ? colBlack : colWhite, false);
}

} // namespace Gfx
