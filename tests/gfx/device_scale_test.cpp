// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas on a screen with a device pixel ratio: the same picture as at
// scale 1, drawn at the device's resolution rather than enlarged.
#include "gfx/gfx.h"
#include "tests/common/canvas_fixture.h"
#include "tests/gfx/pixels.h"

#include <QRect>

#include <functional>
#include <set>
#include <string>

namespace {

// Every kind of drawing the window does: board, keyboard, lit keys, dots and
// an erased one, the name boxes, captions, board text and a sloped line.
void DrawEverything(Gfx::Surface& surface) {
    Gfx::canvas = &surface;
    Gfx::DrawFretboard();
    Gfx::DrawKeyboard();
    for (int key : {13, 17, 20, 23}) Gfx::LightKey(key);
    Gfx::DrawDot(3, 5);
    Gfx::DrawDot(2, 4);
    Gfx::DrawDot(12, 1);
    Gfx::DrawDot(7, 2);
    Gfx::EraseDot(7, 2);
    Gfx::WriteText(7, 35, "E");
    Gfx::WriteText(685, 58, "C#");
    Gfx::WriteChordBox("C#m7");
    Gfx::WriteInversionBox("Edim/C\xBA");
    Gfx::WriteScaleBox("");
    Gfx::WriteLabel(33, 358, "Root");
    Gfx::WriteLabel(411, 411, "Inversion");
    surface.pen = Gfx::colWhite;
    surface.MoveTo(40, 520);
    surface.LineTo(300, 470);
    Gfx::canvas = nullptr;
}

class DeviceScale : public CanvasTest {
  protected:
    Canvas once{1};
    void SetUp() override {
        CanvasTest::SetUp();
        DrawEverything(once);
    }
    // Whether the window pixels within two of (x, y) share one colour at
    // scale 1: away from every edge of a line, a shape or a letter (a letter
    // drawn at twice the size may set its strokes a device pixel apart).
    bool Uniform(int x, int y) const {
        const QRgb c = once.Pixel(x, y);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= Canvas::kWidth || ny >= Canvas::kHeight) continue;
                if (once.Pixel(nx, ny) != c) return false;
            }
        return true;
    }
};

TEST_F(DeviceScale, ImageHoldsTheDevicePixels) {
    for (qreal scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        const Canvas c(scale);
        EXPECT_EQ(c.image().devicePixelRatio(), scale);
        EXPECT_EQ(c.image().width(), qRound(708 * scale)) << scale;
        EXPECT_EQ(c.image().height(), qRound(536 * scale)) << scale;
    }
}

TEST_F(DeviceScale, AtTwoEveryBlockOfFourAwayFromEdgesIsTheColourAtOne) {
    Canvas twice(2);
    DrawEverything(twice);
    const QImage& img = twice.image();
    int compared = 0;
    for (int y = 0; y < Canvas::kHeight; ++y)
        for (int x = 0; x < Canvas::kWidth; ++x) {
            if (!Uniform(x, y)) continue;
            ++compared;
            const QRgb want = once.Pixel(x, y);
            for (int d = 0; d < 4; ++d) {
                const QRgb got = img.pixel(2 * x + d % 2, 2 * y + d / 2) & 0xFFFFFF;
                ASSERT_EQ(got, want) << "device pixel of (" << x << ", " << y << ")";
            }
        }
    EXPECT_GT(compared, 708 * 536 / 2);
}

TEST_F(DeviceScale, EdgesAreSharpWithNoColourBetweenTheTwoSides) {
    for (qreal scale : {2.0, 1.5}) {
        SCOPED_TRACE(scale);
        Canvas scaled(scale);
        DrawEverything(scaled);
        std::set<QRgb> atone, atscale;
        for (int y = 0; y < Canvas::kHeight; ++y)
            for (int x = 0; x < Canvas::kWidth; ++x) atone.insert(once.Pixel(x, y));
        const QImage& img = scaled.image();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) atscale.insert(img.pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(atscale, atone) << "no blended colours at the edges";
    }
}

TEST_F(DeviceScale, OnePixelLinesAreAsWideAsOneWindowPixel) {
    Canvas twice(2);
    DrawEverything(twice);
    const QImage& img = twice.image();
    auto at = [&](int x, int y) { return img.pixel(x, y) & 0xFFFFFF; };
    // The fret line at x = 57 in the middle of the board, and the string at y = 88.
    EXPECT_EQ(at(113, 200), Gfx::colBoard);
    EXPECT_EQ(at(114, 200), Gfx::colOutline);
    EXPECT_EQ(at(115, 200), Gfx::colOutline);
    EXPECT_EQ(at(116, 200), Gfx::colBoard);
    EXPECT_EQ(at(700, 175), Gfx::colBoard);
    EXPECT_EQ(at(700, 176), Gfx::colWhite);
    EXPECT_EQ(at(700, 177), Gfx::colWhite);
    EXPECT_EQ(at(700, 178), Gfx::colBoard);
    // The sloped line is drawn at the device's resolution: a run of device
    // pixels steps by one device pixel, not by a block of two.
    int ends = 0;
    for (int x = 2 * 41; x < 2 * 299; ++x) {
        int top = -1;
        for (int y = 2 * 460; y < 2 * 530 && top < 0; ++y)
            if (at(x, y) == Gfx::colWhite) top = y;
        ASSERT_GE(top, 0) << "column " << x;
        if (x > 2 * 41 && top % 2 == 1) ++ends;
    }
    EXPECT_GT(ends, 0);
}

TEST_F(DeviceScale, TextIsTheFontAtTwiceItsSizeNotEnlargedLetters) {
    Canvas twice(2);
    DrawEverything(twice);
    const QImage& img = twice.image();
    // The ink of the Chord box text and of the open-string name: at scale 2 the
    // ink is not made of 2 x 2 blocks of one colour only.
    for (const QRect& text : {QRect(416, 374, 120, 24), QRect(7, 35, 8, 15)}) {
        SCOPED_TRACE(text.x());
        int ink = 0, mixed = 0;
        const QRgb ground = once.Pixel(text.x(), text.y());
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x) {
                int inked = 0;
                for (int d = 0; d < 4; ++d)
                    inked += (img.pixel(2 * x + d % 2, 2 * y + d / 2) & 0xFFFFFF) != ground;
                ink += inked;
                mixed += inked != 0 && inked != 4;
            }
        EXPECT_GT(ink, 20);
        EXPECT_GT(mixed, 4) << "blocks of two colours: a letter drawn at the device's size";
        // About as much ink as four times the ink at scale 1.
        int inkatone = 0;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                inkatone += once.Pixel(x, y) != ground;
        EXPECT_GT(ink, 2 * inkatone);
        EXPECT_LT(ink, 6 * inkatone);
    }
}

TEST_F(DeviceScale, DrawingAndErasingADotLeavesTheBoardAsItWasAtAnyScale) {
    for (qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        SCOPED_TRACE(scale);
        Canvas c(scale);
        Gfx::canvas = &c;
        Gfx::DrawFretboard();
        const QImage board = c.image().copy();
        for (int f = 1; f <= 24; ++f)
            for (int s = 1; s <= 6; ++s) {
                Gfx::DrawDot(f, s);
                Gfx::EraseDot(f, s);
            }
        Gfx::canvas = nullptr;
        EXPECT_TRUE(SameImage(board, c.image()));
    }
}

TEST_F(DeviceScale, ChangedRectanglesAreInWindowPixels) {
    Canvas twice(2);
    QRect changed;
    twice.onChanged = [&](const QRect& r) { changed |= r; };
    Gfx::canvas = &twice;
    Gfx::DrawDot(24, 6);
    Gfx::WriteChordBox("C");
    Gfx::canvas = nullptr;
    EXPECT_TRUE(QRect(0, 0, 708, 536).contains(changed));
    EXPECT_TRUE(changed.contains(QRect(27 * 24 + 6, 23 * 6 + 9, 22, 21)));
    EXPECT_TRUE(changed.contains(QRect(408, 370, 271, 31)));
}

} // namespace
