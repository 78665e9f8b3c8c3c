// SPDX-License-Identifier: GPL-3.0-or-later
// Plain text, captions and the three name boxes.
#include "gfx/board.h"
#include "gfx/gfx.h"

namespace Gfx {
namespace {

// Brush, pen, colours and font are set on every call because the writers share one canvas and
// leave their settings behind. Only the font is put back at the end.
void WriteNameBox(const Board::Box& box, const std::string& text) {
    if (!canvas) return;
    canvas->brush = colBoard;
    canvas->pen = colBlack;
    canvas->fontcolor = colWhite;
    canvas->font = Font::BoxArial24;
    canvas->Rectangle(box.left, box.top, box.right, box.bottom);
    // Drawn after the rectangle, so the name stands on the fresh fill and replaces the previous
    // one.
    canvas->TextOut(box.left + Board::kBoxTextLeft, box.top + Board::kBoxTextTop, text);
    // WriteText relies on the board font being current between calls.
    canvas->font = Font::Board;
}

} // namespace

void WriteChordBox(const std::string& text) {
    WriteNameBox(Board::kChordBox, text);
}
void WriteInversionBox(const std::string& text) {
    WriteNameBox(Board::kInversionBox, text);
}
void WriteScaleBox(const std::string& text) {
    WriteNameBox(Board::kScaleBox, text);
}

// Sets no font of its own, so a writer that changes the font must restore Font::Board before it
// returns.
void WriteText(int x, int y, const std::string& text) {
    if (!canvas) return;
    canvas->brush = colWindow;
    canvas->fontcolor = colWhite;
    canvas->TextOut(x, y, text);
}

void WriteLabel(int x, int y, const std::string& text) {
    if (!canvas) return;
    canvas->brush = colWindow;
    canvas->fontcolor = colOutline;
    canvas->font = Font::LabelArial12;
    canvas->TextOut(x, y, text);
    canvas->font = Font::Board;
}

} // namespace Gfx
