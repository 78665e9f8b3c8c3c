// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <string>

namespace Gfx {

// A colour as 0xRRGGBB.
using Colour = std::uint32_t;

// The three fonts of the main window: the fixed-pitch board font (8 x 15
// cells), and the sans-serif fonts of the name boxes and of the captions.
enum class Font { Board, BoxArial24, LabelArial12 };

// What the drawing procedures draw on: the canvas calls they use, with the
// pen, brush, font colour and font that they set and leave behind. The
// windows provide an image with real fonts; without windows nothing is drawn.
class Surface {
  public:
    virtual ~Surface() = default;

    Colour pen = 0;
    Colour brush = 0;
    Colour fontcolor = 0;
    Font font = Font::Board;

    // Rectangle (l, t, r, b): x = l..r-1, y = t..b-1, pen border, brush inside.
    virtual void Rectangle(int l, int t, int r, int b) = 0;
    // The ellipse inscribed in the same box, pen border, brush inside.
    virtual void Ellipse(int l, int t, int r, int b) = 0;
    virtual void MoveTo(int x, int y) = 0;
    // A line covers its start point, not its end point.
    virtual void LineTo(int x, int y) = 0;
    // Opaque text (code page 1252) with its cell's top-left corner at (x, y).
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    // Copies the pixels of the source onto the destination of this very
    // surface; rectangles as (left, top, right, bottom), right and bottom
    // exclusive. When the sizes differ, the common top-left part is copied.
    virtual void CopyRect(int dl, int dt, int dr, int db, int sl, int st, int sr, int sb) = 0;
};

} // namespace Gfx
