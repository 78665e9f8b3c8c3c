// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas operations: which pixels a rectangle, an ellipse, a line, text
// and a block copy cover, and which rectangles they report as changed.
#include "canvas/canvas.h"
#include "canvas/fonts.h"
#include "gfx/gfx.h"
#include "tests/common/case_name.h"
#include "tests/gfx/pixels.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <gtest/gtest.h>

#include <functional>

#include <cstdlib>
#include <ostream>
#include <set>
#include <utility>

namespace {

// Checks drawing by its result: the tests paint on a fresh Canvas, read the pixels back and
// compare them with a rule worked out from the coordinates or with another image. Pixels are told
// apart by colour alone, so pen, brush and background must stay three different values, and kBack
// must equal what an untouched canvas shows. The font tests measure metrics only, and the last
// test works on the shared Gfx::canvas pointer, which it has to put back.
constexpr QRgb kPen = 0x102030, kBrush = 0x405060, kBack = 0x383430;

// Left and top are covered, right and bottom are not, so the size is r - l by b - t: {10, 10, 20,
// 15} is 10 by 5 pixels.
struct Box {
    int l, t, r, b;
};
// GoogleTest finds this through the argument's namespace, so it must stay beside Box; without it a
// failing case would print as raw bytes.
void PrintTo(const Box& b, std::ostream* os) {
    *os << "(" << b.l << ", " << b.t << ", " << b.r << ", " << b.b << ")";
}

class RectangleCover : public ::testing::TestWithParam<Box> {};

// Border in the pen colour on x = l..r-1, y = t..b-1, brush inside, nothing outside.
TEST_P(RectangleCover, CoversLeftTopButNotRightBottom) {
    const Box b = GetParam();
    Canvas c;
    c.pen = kPen;
    c.brush = kBrush;
    c.Rectangle(b.l, b.t, b.r, b.b);
    // The scan starts two pixels before the box and ends two after it, so paint just outside an
    // edge is caught too. For the empty box {5, 5, 5, 9} it visits x = 3..6, where no pixel counts
    // as inside.
    for (int y = b.t - 2; y < b.b + 2; ++y) {
        for (int x = b.l - 2; x < b.r + 2; ++x) {
            const bool in = x >= b.l && x < b.r && y >= b.t && y < b.b;
            // For {10, 10, 20, 15} the border is x = 10 and 19 and y = 10 and 14, which leaves 8
            // by 3 pixels of brush.
            const bool border = in && (x == b.l || x == b.r - 1 || y == b.t || y == b.b - 1);
            const QRgb want = !in ? kBack : border ? kPen : kBrush;
            ASSERT_EQ(c.Pixel(x, y), want) << "at (" << x << ", " << y << ")";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RectangleCover,
                         ::testing::Values(Box{10, 10, 20, 15}, Box{408, 370, 679, 401},
                                           Box{5, 5, 6, 6}, // one pixel: all border
                                           Box{5, 5, 7, 7}, // two by two: no inside
                                           Box{5, 5, 5, 9}, // empty width: nothing
                                           Box{9, 9, 4, 4}),
                         Tests::PrintedName()); // reversed: nothing

// The border belongs to the asked rectangle, not to its clipped part. The first covers -5..2, so
// (0, 0) is inside and (2, 2) is its corner; the second runs past the last canvas pixel (707,
// 535), which is therefore brush. Clamping the coordinates before drawing would put pen on both.
TEST(Rectangle, ClipsAtTheCanvasEdgeWithoutFault) {
    Canvas c;
    c.pen = kPen;
    c.brush = kBrush;
    c.Rectangle(-5, -5, 3, 3);
    c.Rectangle(700, 530, 800, 600);
    EXPECT_EQ(c.Pixel(0, 0), kBrush);
    EXPECT_EQ(c.Pixel(2, 2), kPen);
    EXPECT_EQ(c.Pixel(700, 530), kPen);
    EXPECT_EQ(c.Pixel(707, 535), kBrush);
}

struct Segment {
    int x0, y0, x1, y1;
};
void PrintTo(const Segment& s, std::ostream* os) {
    *os << "(" << s.x0 << ", " << s.y0 << ") to (" << s.x1 << ", " << s.y1 << ")";
}

class LineCover : public ::testing::TestWithParam<Segment> {};

// A line covers its start and not its end, one pixel per step of its longer
// axis, and never strays more than half a pixel from the ideal line.
TEST_P(LineCover, StartInEndOutOnePixelPerStep) {
    const Segment s = GetParam();
    Canvas c;
    c.pen = kPen;
    c.MoveTo(s.x0, s.y0);
    c.LineTo(s.x1, s.y1);
    const int dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    // A line from (10, 10) to (30, 17) has dx = 20 and dy = 7, so it must cover 20 pixels.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    int count = 0;
    for (int y = 0; y < Canvas::kHeight; ++y) {
        for (int x = 0; x < Canvas::kWidth; ++x) {
            if (c.Pixel(x, y) != kPen) continue;
            ++count;
            // Distance along the minor axis from the ideal line, doubled.
            if (std::abs(dx) >= std::abs(dy)) {
                // Multiplying by 2 * dx keeps the half-pixel test in whole numbers. On the line
                // (10, 10) to (30, 17) the ideal y at x = 20 is 13.5: y = 13 and y = 14 both give
                // 20, which is allowed, while y = 15 gives 60 and fails.
                EXPECT_LE(std::abs(2 * ((y - s.y0) * dx - (x - s.x0) * dy)), std::abs(dx))
                    << "(" << x << ", " << y << ") strays";
            } else {
                // The same test with the axes exchanged, for lines that are taller than wide.
                EXPECT_LE(std::abs(2 * ((x - s.x0) * dy - (y - s.y0) * dx)), std::abs(dy))
                    << "(" << x << ", " << y << ") strays";
            }
        }
    }
    EXPECT_EQ(count, steps);
    // A zero-length line draws nothing, so its start must not be expected in pen; the end point
    // check below then covers that same pixel.
    if (steps > 0) {
        EXPECT_EQ(c.Pixel(s.x0, s.y0), kPen) << "start point";
    }
    EXPECT_EQ(c.Pixel(s.x1, s.y1), kBack) << "end point";
}

INSTANTIATE_TEST_SUITE_P(Directions, LineCover,
                         ::testing::Values(Segment{30, 42, 678, 42},  // a string
                                           Segment{57, 30, 57, 170},  // a fret line
                                           Segment{65, 290, 49, 290}, // right to left
                                           Segment{65, 290, 65, 200}, // upwards
                                           Segment{10, 10, 30, 17},   // shallow
                                           Segment{10, 10, 3, 40},    // steep, leftwards
                                           Segment{50, 50, 40, 40},   // diagonal back
                                           Segment{20, 20, 20, 20}),
                         Tests::PrintedName()); // a point: nothing

// Relies on LineTo leaving the current point at its end: one MoveTo serves three segments, and
// each corner is filled only when the next segment starts there. The last segment goes up from y =
// 20 and stops at 11.
TEST(Line, PolylineContinuesFromTheEndOfTheLastSegment) {
    Canvas c;
    c.pen = kPen;
    c.MoveTo(10, 10);
    c.LineTo(10, 20);
    c.LineTo(20, 20);
    c.LineTo(20, 10);
    EXPECT_EQ(c.Pixel(10, 20), kPen); // the first end, drawn as the second start
    EXPECT_EQ(c.Pixel(20, 20), kPen);
    EXPECT_EQ(c.Pixel(20, 11), kPen);
    EXPECT_EQ(c.Pixel(20, 10), kBack); // the polyline's last point stays open
}

TEST(Ellipse, StaysInItsBoxTouchesEveryEdgeAndIsSymmetric) {
    Canvas c;
    c.pen = kPen;
    c.brush = kBrush;
    const Box b{33, 32, 55, 53}; // a dot's 22 x 21 disc
    c.Ellipse(b.l, b.t, b.r, b.b);
    std::set<std::pair<int, int>> covered;
    for (int y = 0; y < Canvas::kHeight; ++y)
        for (int x = 0; x < Canvas::kWidth; ++x)
            if (c.Pixel(x, y) != kBack) covered.emplace(x, y);
    // The starting values lie outside the canvas, so the first covered pixel replaces them. If
    // nothing was covered they remain, and the edge checks after the loop fail although the loop
    // had nothing to test.
    int minx = 1000, maxx = -1, miny = 1000, maxy = -1;
    for (auto [x, y] : covered) {
        minx = std::min(minx, x), maxx = std::max(maxx, x);
        miny = std::min(miny, y), maxy = std::max(maxy, y);
        // Mirroring uses the sum of the first and last covered column, 33 + 54 = 87, so x = 33
        // pairs with 54. The rows pair the same way around 32 + 52 = 84.
        EXPECT_TRUE(covered.count({b.l + b.r - 1 - x, y})) << "not mirrored left-right at " << x;
        EXPECT_TRUE(covered.count({x, b.t + b.b - 1 - y})) << "not mirrored top-bottom at " << y;
    }
    EXPECT_EQ(minx, b.l);
    EXPECT_EQ(maxx, b.r - 1);
    EXPECT_EQ(miny, b.t);
    EXPECT_EQ(maxy, b.b - 1);
    // Border outside, brush within, corners of the box left alone.
    EXPECT_EQ(c.Pixel(b.l, (b.t + b.b) / 2), kPen);
    EXPECT_EQ(c.Pixel((b.l + b.r) / 2, (b.t + b.b) / 2), kBrush);
    EXPECT_EQ(c.Pixel(b.l, b.t), kBack);
    EXPECT_EQ(c.Pixel(b.r - 1, b.b - 1), kBack);
}

TEST(Text, IsOpaqueInEightByFifteenCells) {
    Canvas c;
    c.brush = kBrush;
    c.fontcolor = 0xFFFFFF;
    c.TextOut(100, 50, "R#");
    // The cells are filled in the brush colour; glyphs stay inside their cells.
    int ink = 0;
    // The scan reaches beyond the two cells, x = 100..115 and y = 50..64, on all sides to catch
    // glyphs or fill that spill over.
    for (int y = 45; y < 70; ++y) {
        for (int x = 95; x < 125; ++x) {
            const bool cell = x >= 100 && x < 116 && y >= 50 && y < 65;
            const QRgb p = c.Pixel(x, y);
            if (!cell) {
                EXPECT_EQ(p, kBack) << "(" << x << ", " << y << ") outside the cells";
            } else {
                // Only the two exact colours are accepted, so smoothed glyph edges would fail
                // here.
                EXPECT_TRUE(p == kBrush || p == 0xFFFFFF) << "(" << x << ", " << y << ")";
                ink += p == 0xFFFFFF;
            }
        }
    }
    // Cells filled with brush and no letters would pass the loop above; this demands real ink.
    EXPECT_GT(ink, 20);
}

TEST(Text, BlanksEraseWhatWasWrittenThere) {
    Canvas c;
    c.brush = kBack;
    c.fontcolor = 0xFFFFFF;
    const QImage before = c.image();
    c.TextOut(7, 35, "C#");
    // Shows that the name really was drawn; otherwise the comparison after the blanks would prove
    // nothing.
    EXPECT_FALSE(SameImage(before, c.image()));
    // Two spaces, because each character wipes only its own cell and the name has two.
    c.TextOut(7, 35, "  ");
    EXPECT_TRUE(SameImage(before, c.image()));
}

TEST(Text, CodePage1252ByteBADrawsTheOrdinalIndicator) {
    Canvas c;
    c.brush = 0;
    c.fontcolor = 0xFFFFFF;
    // One byte, not UTF-8: in code page 1252 it stands for U+00BA, whereas a UTF-8 decoder would
    // reject it on its own.
    c.TextOut(0, 0, "\xBA");
    // The same character painted straight from the font.
    QImage expected(Gfx::kBoardCellWidth, Gfx::kBoardCellHeight, QImage::Format_RGB32);
    expected.fill(Qt::black);
    {
        // The inner scope ends the painter before the image is read. drawText takes the baseline,
        // so y = 12, the font's ascent, puts the top of the cell at 0.
        QPainter p(&expected);
        p.setFont(Gfx::BoardFont());
        p.setPen(Qt::white);
        p.drawText(QPoint(0, 12), QString(QChar(0x00BA)));
    }
    const QImage cell = c.image().copy(0, 0, Gfx::kBoardCellWidth, Gfx::kBoardCellHeight);
    EXPECT_TRUE(SameImage(expected, cell));
    // A font without this glyph could leave both images black and equal, so the cell is also
    // compared with an empty one.
    QImage blank = expected;
    blank.fill(Qt::black);
    EXPECT_FALSE(SameImage(blank, cell)) << "the glyph is blank";
}

TEST(BoardFont, EveryCharacterAdvancesEightPixels) {
    const QFontMetrics fm(Gfx::BoardFont());
    EXPECT_EQ(fm.height(), 15);
    EXPECT_EQ(fm.ascent(), 12);
    // Forty characters must end exactly 320 pixels on, or long lines drift.
    EXPECT_EQ(fm.horizontalAdvance(QString(40, QChar('W'))), 320);
    // Nine characters of 8 pixels each, the ordinal indicator included.
    EXPECT_EQ(fm.horizontalAdvance(QString::fromUtf8("C#m7b5/G\u00BA")), 72);
}

// The argument is a line height, not a pixel size: asking for 24 gives pixel size 21, whose lines
// are 23 high.
TEST(ArialFont, LineHeightIsTheNearestNotAboveTheAskedHeight) {
    EXPECT_EQ(QFontMetrics(Gfx::ArialFont(24)).height(), 23);
    EXPECT_EQ(QFontMetrics(Gfx::ArialFont(12)).height(), 12);
    EXPECT_EQ(Gfx::ArialFont(24).pixelSize(), 21);
    EXPECT_EQ(Gfx::ArialFont(12).pixelSize(), 11);
}

TEST(CopyRect, CopiesOntoItselfEvenWhenTheRectanglesOverlap) {
    Canvas c;
    for (int x = 0; x < 10; ++x) {
        // A rectangle one pixel in size is all border, so the pen sets its colour. Ten different
        // colours make each source pixel recognisable.
        c.pen = c.brush = 0x010000 * static_cast<QRgb>(x + 1);
        c.Rectangle(100 + x, 100, 101 + x, 101);
    }
    // Shift right by three over the source itself.
    c.CopyRect(QRect(103, 100, 10, 1), QRect(100, 100, 10, 1));
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(c.Pixel(103 + x, 100), 0x010000 * static_cast<QRgb>(x + 1)) << x;
    EXPECT_EQ(c.Pixel(102, 100), 0x030000u);
}

TEST(CopyRect, PartsOffTheCanvasAreSkipped) {
    Canvas c;
    c.pen = c.brush = kPen;
    c.Rectangle(0, 0, 20, 20);
    // Only 8 by 6 pixels of the target lie on the canvas; its last one, (707, 535), comes from (7,
    // 5).
    c.CopyRect(QRect(700, 530, 20, 20), QRect(0, 0, 20, 20));
    // Source columns and rows -10..-1 would land on 0..9 and have nothing to give; (15, 15) comes
    // from (5, 5).
    c.CopyRect(QRect(0, 0, 20, 20), QRect(-10, -10, 20, 20));
    EXPECT_EQ(c.Pixel(707, 535), kPen);
    EXPECT_EQ(c.Pixel(15, 15), kPen);
}

// Each operation reports a rectangle holding every pixel it changed, so a window
// that repaints just those rectangles shows the whole picture.
TEST(Changed, ReportedRectanglesHoldEveryChangedPixel) {
    struct Case {
        const char* what;
        std::function<void(Canvas&)> draw;
    };
    const Case cases[] = {
        {"rectangle", [](Canvas& c) { c.Rectangle(10, 10, 50, 40); }},
        {"ellipse", [](Canvas& c) { c.Ellipse(33, 32, 55, 53); }},
        {"line", [](Canvas& c) { c.MoveTo(60, 10), c.LineTo(10, 90); }},
        {"board text", [](Canvas& c) { c.TextOut(600, 100, "Hello"); }},
        {"arial text",
         [](Canvas& c) {
             c.font = Canvas::Font::BoxArial24;
             c.TextOut(416, 374, "Cmaj7/G \xBA");
         }},
        {"copy",
         [](Canvas& c) {
             // Drawn inside the case, after the starting image was taken, so both the source
             // square and its copy must be reported.
             c.Rectangle(0, 0, 10, 10);
             c.CopyRect(QRect(300, 300, 10, 10), QRect(0, 0, 10, 10));
         }},
        {"off the edge", [](Canvas& c) { c.TextOut(690, 530, "Wide text"); }},
    };
    for (const Case& k : cases) {
        Canvas c;
        c.pen = kPen;
        c.brush = kBrush;
        c.fontcolor = 0xFFFFFF;
        const QImage before = c.image();
        // A region keeps separate rectangles apart. A bounding rectangle would also hold the
        // pixels between them and hide a change that nobody reported.
        QRegion reported;
        c.onChanged = [&](const QRect& r) {
            EXPECT_TRUE(c.image().rect().contains(r)) << k.what << ": outside the canvas";
            reported += r;
        };
        k.draw(c);
        const auto changed = Differences(before, c.image());
        EXPECT_FALSE(changed.empty()) << k.what;
        for (const QPoint& p : changed) {
            if (!reported.contains(p)) {
                ADD_FAILURE() << k.what << ": (" << p.x() << ", " << p.y() << ") not reported";
                // One missing pixel is enough to report per case; the failure is not fatal, so the
                // next case still runs.
                break;
            }
        }
    }
}

// Passes by getting through the calls with a null canvas. The pointer is shared by the whole
// program, so it is restored for the tests that follow.
TEST(Gfx, NoCanvasMeansNoDrawingAndNoFault) {
    Gfx::Surface* saved = Gfx::canvas;
    Gfx::canvas = nullptr;
    Gfx::DrawFretboard();
    Gfx::DrawKeyboard();
    Gfx::LightKey(1);
    Gfx::DrawDot(1, 1);
    Gfx::WriteChordBox("C");
    Gfx::WriteText(0, 0, "x");
    Gfx::CopyRect(354, 30, 677, 169, 30, 30, 353, 169);
    Gfx::canvas = saved;
}

} // namespace
