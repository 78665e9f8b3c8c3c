// SPDX-License-Identifier: GPL-3.0-or-later
// The 41-key keyboard: outlines, and each key painted in its normal or lit colour.
#include "gfx/gfx.h"

#include "model/globals.h"

namespace Gfx {
namespace {

constexpr int kLeft = 30, kTop = 200, kRight = 679, kBottom = 340;
constexpr int kOctaveWidth = 189;
// Where the white key's upper part meets its lower part.
constexpr int kSeamY = 290;
constexpr int kNameY = 178;

enum class Shape { LeftWhite, MiddleWhite, RightWhite, Black };

struct KeyKind {
    int offset; // from the octave's left edge
    Shape shape;
};

// Notes 1..12 of an octave, C first.
constexpr KeyKind kKinds[13] = {
    {0, Shape::LeftWhite},    {0, Shape::LeftWhite},     {14, Shape::Black},
    {27, Shape::MiddleWhite}, {41, Shape::Black},        {54, Shape::RightWhite},
    {81, Shape::LeftWhite},   {95, Shape::Black},        {108, Shape::MiddleWhite},
    {122, Shape::Black},      {135, Shape::MiddleWhite}, {149, Shape::Black},
    {162, Shape::RightWhite}};

void Line(int x0, int y0, int x1, int y1) {
    canvas->MoveTo(x0, y0);
    canvas->LineTo(x1, y1);
}

// Paints key k (1..41) with the given face colour and writes its name strip.
void PaintKey(int key, Colour face, bool named) {
    if (!canvas || key < 1 || key > Globals::kKeys) return;
    int x = kLeft, note = key;
    while (note > 12) x += kOctaveWidth, note -= 12;
    const KeyKind kind = kKinds[note];
    x += kind.offset;

    canvas->pen = colOutline;
    canvas->brush = face;
    if (kind.shape == Shape::Black) {
        canvas->Rectangle(x + 5, kTop, x + 22, kSeamY + 1);
    } else {
        // The upper part narrows where black keys stand beside it.
        const int upperLeft = kind.shape == Shape::LeftWhite ? x : x + 8;
        const int upperRight = kind.shape == Shape::RightWhite ? x + 28 : x + 20;
        canvas->Rectangle(upperLeft, kTop, upperRight, kSeamY + 1);
        canvas->Rectangle(x, kSeamY, x + 28, kBottom);
        // Painting over the border between the two parts makes them one face.
        canvas->pen = face;
        Line(upperLeft + 1, kSeamY, upperRight - 1, kSeamY);
    }

    const std::string& name = Globals::notename[note];
    const bool single = name.size() == 1;
    const int namex = single ? x + 10 : x + 5;
    WriteText(namex, kNameY, named ? name : std::string(single ? " " : "  "));
}

} // namespace

void DrawKeyboard() {
    if (!canvas) return;
    canvas->pen = colOutline;
    canvas->brush = colBlack;
    canvas->Rectangle(kLeft, kTop, kRight, kBottom);
    // Outlines around each black key and between the white keys below it.
    auto blackKeyOutline = [](int c) {
        canvas->MoveTo(c - 8, kTop);
        canvas->LineTo(c - 8, kSeamY);
        canvas->LineTo(c + 8, kSeamY);
        canvas->LineTo(c + 8, kTop);
        Line(c, kSeamY, c, kBottom - 1);
    };
    for (int octave = 0; octave <= 3; ++octave) {
        const int a = 57 + kOctaveWidth * octave;
        blackKeyOutline(a);
        blackKeyOutline(a + 27);
        if (octave == 3) break; // the part-octave ends after D#
        Line(a + 54, kTop, a + 54, kBottom - 1);
        for (int i = 3; i <= 5; ++i) blackKeyOutline(a + 27 * i);
        Line(a + 162, kTop, a + 162, kBottom - 1);
    }
    for (int k = 1; k <= Globals::kKeys; ++k) UnlightKey(k);
}

void LightKey(int key) {
    PaintKey(key, colLit, true);
}

void UnlightKey(int key) {
    if (key < 1 || key > Globals::kKeys) return;
    const int note = (key - 1) % 12 + 1;
    PaintKey(key, kKinds[note].shape == Shape::Black ? colBlack : colWhite, false);
}

} // namespace Gfx
