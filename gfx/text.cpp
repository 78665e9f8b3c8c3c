// SPDX-License-Identifier: GPL-3.0-or-later
// Plain text, captions and the three name boxes.
#include "gfx/gfx.h"

namespace Gfx {
namespace {

constexpr int kBoxLeft = 408, kBoxRight = 679, kBoxHeight = 31;
constexpr int kChordBoxTop = 370, kInversionBoxTop = 423, kScaleBoxTop = 476;

void WriteNameBox(int top, const std::string& text) {
    if (!canvas) return;
    canvas->brush = colBoard;
    canvas->pen = colBlack;
    canvas->fontcolor = colWhite;
    canvas->font = Font::BoxArial24;
    canvas->Rectangle(kBoxLeft, top, kBoxRight, top + kBoxHeight);
    canvas->TextOut(kBoxLeft + 8, top + 4, text);
    // WriteText relies on the board font being current between calls.
    canvas->font = Font::Board;
}

} // namespace

void WriteChordBox(const std::string& text) {
    WriteNameBox(kChordBoxTop, text);
}
void WriteInversionBox(const std::string& text) {
    WriteNameBox(kInversionBoxTop, text);
}
void WriteScaleBox(const std::string& text) {
    WriteNameBox(kScaleBoxTop, text);
}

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
