// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gfx/board.h"
#include "gfx/surface.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <string>

// The main window's drawing surface: a 708 x 536 picture, with the program's
// fonts, that the drawing procedures draw on. The window owns one and shows
// it; the drawing tests draw onto one with no window at all.
//
// Coordinates are always the window's own (logical) pixels. At a scale above 1
// (a screen with a device pixel ratio) the image holds that many device pixels
// per logical pixel and everything is drawn at the device's resolution: a
// one-pixel line is `scale` device pixels wide, text is the font at that size.
// At scale 1 every pixel is exactly as the drawing rules describe.
class Canvas : public Gfx::Surface {
  public:
    static constexpr int kWidth = Board::kWidth;
    static constexpr int kHeight = Board::kHeight;
    using Font = Gfx::Font;

    explicit Canvas(qreal scale = 1);

    // Starts a blank picture at another scale; the caller draws it again.
    void SetScale(qreal scale);
    qreal Scale() const { return scale; }

    // The picture in device pixels, with the scale as its device pixel ratio.
    const QImage& image() const { return img; }
    // The colour of logical pixel (x, y) as 0xRRGGBB (the first device pixel
    // of its block); 0 outside the canvas.
    QRgb Pixel(int x, int y) const;
    // The device pixels of a rectangle in logical pixels.
    QImage Region(const QRect& logical) const;
    // The device pixels a rectangle in logical pixels covers.
    QRect DeviceRect(const QRect& logical) const;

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
    // The device coordinate where logical coordinate v begins.
    int Device(int v) const;
    // The logical coordinate whose device pixels hold device coordinate d.
    int Logical(int d) const;
    void Changed(const QRect& r);
    void Fill(const QRect& r, QRgb colour);
    void FillDevice(const QRect& d, QRgb colour);
    void Plot(int x, int y, QRgb colour);
    void DeviceLine(int x0, int y0, int x1, int y1);
    QRgb* Pixels();
    void BoardText(int x, int y, const std::string& text);
    void ArialText(int x, int y, const std::string& text);

    qreal scale = 1;
    QImage img;
    int devwidth = kWidth, devheight = kHeight;
    int penx = 0, peny = 0;
};
