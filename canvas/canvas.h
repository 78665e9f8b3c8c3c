// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gfx/board.h"
#include "gfx/surface.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <string>

// The main window's drawing surface: a 708 x 536 image, with the program's
// fonts, that the drawing procedures draw on. The window owns one and shows
// it; the drawing tests draw onto one with no window at all.
class Canvas : public Gfx::Surface {
  public:
    static constexpr int kWidth = Board::kWidth;
    static constexpr int kHeight = Board::kHeight;
    using Font = Gfx::Font;

    Canvas();

    const QImage& image() const { return img; }
    // The colour at (x, y) as 0xRRGGBB; 0 outside the canvas.
    QRgb Pixel(int x, int y) const { return img.valid(x, y) ? img.pixel(x, y) & 0xFFFFFF : 0; }

    void Rectangle(int l, int t, int r, int b) override;
    void Ellipse(int l, int t, int r, int b) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    void CopyRect(int dl, int dt, int dr, int db, int sl, int st, int sr, int sb) override;
    // The same with the rectangles as position and size.
    void CopyRect(const QRect& dst, const QRect& src);

    // Called with every rectangle that drawing changed, so a window can show it.
    std::function<void(const QRect&)> onChanged;

  private:
    void Changed(const QRect& r);
    void Fill(const QRect& r, QRgb colour);
    void Plot(int x, int y, QRgb colour);
    QRgb* Pixels();
    void BoardText(int x, int y, const std::string& text);
    void ArialText(int x, int y, const std::string& text);

    QImage img;
    int penx = 0, peny = 0;
};
