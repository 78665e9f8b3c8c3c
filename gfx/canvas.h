// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QRect>

#include <functional>
#include <string>

// The main window's drawing surface: a 708 x 536 image with the pen, brush,
// font colour and font that the drawing procedures set and leave behind.
// The window owns one and shows it; tests and the command-line tool draw
// onto one with no window at all.
class Canvas {
  public:
    static constexpr int kWidth = 708;
    static constexpr int kHeight = 536;
    enum class Font { Board, BoxArial24, LabelArial12 };

    Canvas();

    const QImage& image() const { return img; }
    // The colour at (x, y) as 0xRRGGBB; 0 outside the canvas.
    QRgb Pixel(int x, int y) const { return img.valid(x, y) ? img.pixel(x, y) & 0xFFFFFF : 0; }

    // Colours are 0xRRGGBB, as the Gfx colour constants.
    QRgb pen = 0;
    QRgb brush = 0;
    QRgb fontcolor = 0;
    Font font = Font::Board;

    // Rectangle (l, t, r, b): x = l..r-1, y = t..b-1, pen border, brush inside.
    void Rectangle(int l, int t, int r, int b);
    void Ellipse(int l, int t, int r, int b);
    void MoveTo(int x, int y);
    // A line covers its start point, not its end point.
    void LineTo(int x, int y);
    // Opaque text (code page 1252) with its cell's top-left corner at (x, y).
    void TextOut(int x, int y, const std::string& text);
    // Copies the pixels of src onto dst (same size) of this very canvas; when the
    // sizes differ, the common top-left part is copied, with no stretching.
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
