// SPDX-License-Identifier: GPL-3.0-or-later
// The name boxes, captions and plain text, and the canvas state every
// drawing procedure leaves behind.
#include "gfx/gfx.h"
#include "model/globals.h"
#include "tests/common/canvas_fixture.h"
#include "tests/gfx/pixels.h"

#include <QImage>

#include <functional>
#include <ostream>
#include <string>

namespace {

using namespace Gfx;

// Draws name boxes, captions and plain text through the Gfx procedures and reads the pixels back,
// then checks the pen, brush, font and font colour that drawing procedures leave on the canvas.
// The procedures draw on whatever Gfx::canvas points at, so a test that needs a second canvas
// switches that pointer and puts it back. The box tests run once per name box, the state test once
// per row of a table.
class Writing : public CanvasTest {};

// The boxes share their columns, width and height, so a writer and its top row are enough to
// describe one.
struct NameBox {
    const char* what;
    void (*write)(const std::string&);
    int top;
};
// gtest finds this by argument-dependent lookup and prints the name in failures instead of the raw
// bytes of the struct.
void PrintTo(const NameBox& b, std::ostream* os) {
    *os << b.what;
}

class NameBoxes : public CanvasTest, public ::testing::WithParamInterface<NameBox> {};

TEST_P(NameBoxes, EmptyTextLeavesAnEmptyBoardColouredBoxWithABlackBorder) {
    const NameBox b = GetParam();
    // A name goes in first, so the interior check below also proves that the empty text wipes the
    // old one.
    b.write("Cmaj7");
    b.write("");
    // Covers columns 408 to 678 and 31 rows, border included; for the chord box at 370 the last
    // row is 400.
    const QRect box(408, b.top, 271, 31);
    EXPECT_TRUE(AllOf(*canvas, QRect(408, b.top, 271, 1), colBlack));
    EXPECT_TRUE(AllOf(*canvas, QRect(408, b.top + 30, 271, 1), colBlack));
    EXPECT_TRUE(AllOf(*canvas, QRect(408, b.top, 1, 31), colBlack));
    EXPECT_TRUE(AllOf(*canvas, QRect(678, b.top, 1, 31), colBlack));
    EXPECT_TRUE(AllOf(*canvas, box.adjusted(1, 1, -1, -1), colBoard));
    // Nothing outside the box.
    EXPECT_TRUE(AllOf(*canvas, QRect(400, b.top - 2, 300, 2), colWindow));
    // Starts at 679, the first column right of the border.
    EXPECT_TRUE(AllOf(*canvas, QRect(679, b.top, 29, 31), colWindow));
}

TEST_P(NameBoxes, TextStandsInsideTheBoxFromItsTextPoint) {
    const NameBox b = GetParam();
    b.write("C#m7/G\xBA");
    // Starting values lie outside any real extent, so the first white pixel replaces all four, and
    // a maxx still at -1 means none was found.
    int minx = 1000, maxx = -1, miny = 1000, maxy = -1;
    for (int y = b.top; y < b.top + 31; ++y) {
        for (int x = 408; x < 679; ++x) {
            if (canvas->Pixel(x, y) != colWhite) continue;
            minx = std::min(minx, x), maxx = std::max(maxx, x);
            miny = std::min(miny, y), maxy = std::max(maxy, y);
        }
    }
    ASSERT_GE(maxx, 0) << "no white text in the box";
    EXPECT_GE(minx, 416);
    EXPECT_LE(minx, 419);
    EXPECT_GE(miny, b.top + 4);
    // The difference is inclusive: 14 means the text spans at least 15 rows.
    EXPECT_LE(maxy, b.top + 4 + 23);
    // Tall glyphs: cap height of a 21-pixel face is about 15 pixels.
    EXPECT_GE(maxy - miny, 14);
}

TEST_P(NameBoxes, LongTextIsNotClippedToTheBox) {
    const NameBox b = GetParam();
    b.write("Ammmmmmmmmmmmmmmmmmm(add9)");
    bool past = false;
    // The right border is column 678, so white from 680 on can only be text that ran past it.
    for (int y = b.top + 4; y < b.top + 27; ++y)
        for (int x = 680; x < 708; ++x) past |= canvas->Pixel(x, y) == colWhite;
    EXPECT_TRUE(past);
}

// The suite uses what as the test name suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Boxes, NameBoxes,
                         ::testing::Values(NameBox{"chord", WriteChordBox, 370},
                                           NameBox{"inversion", WriteInversionBox, 423},
                                           NameBox{"scale", WriteScaleBox, 476}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Writing, AfterANameBoxOrACaptionTextIsInTheBoardFontAgain) {
    // Reference cells come from a canvas that no box or caption has touched.
    Canvas fresh;
    Gfx::canvas = &fresh;
    WriteText(7, 35, "E#");
    // Back to the fixture's canvas before the loop, or the writes would land on the reference.
    Gfx::canvas = canvas.get();
    // Two character cells, each 8 wide and 15 high, for the two characters of E#.
    const QRect cells(7, 35, 16, 15);
    const std::function<void()> before[] = {
        [] { WriteChordBox("C"); },
        [] { WriteInversionBox("Edim/C"); },
        [] { WriteScaleBox("C Major"); },
        [] { WriteLabel(33, 358, "Root"); },
    };
    for (const auto& write : before) {
        write();
        WriteText(7, 35, "E#");
        EXPECT_TRUE(SameImage(fresh.image(), canvas->image(), cells));
        EXPECT_EQ(canvas->font, Canvas::Font::Board);
    }
}

TEST_F(Writing, WriteTextIsWhiteOnTheWindowColour) {
    WriteText(685, 35, "E");
    int white = 0;
    for (int y = 35; y < 50; ++y) {
        for (int x = 685; x < 693; ++x) {
            const QRgb p = canvas->Pixel(x, y);
            // Just two colours are accepted, so a glyph edge blended between them fails.
            ASSERT_TRUE(p == colWhite || p == colWindow) << Rgb(p);
            white += p == colWhite;
        }
    }
    // A blank cell would pass the colour check above, so some ink is required.
    EXPECT_GT(white, 10);
}

TEST_F(Writing, CaptionsAreInTheOutlineColourAndTwelvePixelsHigh) {
    // Paint the row dark first so the opaque caption background shows.
    canvas->pen = canvas->brush = colBlack;
    canvas->Rectangle(0, 350, 400, 380);
    WriteLabel(87, 358, "Basic Chords");
    int minx = 1000, maxx = -1, miny = 1000, maxy = -1, ink = 0;
    for (int y = 350; y < 380; ++y) {
        for (int x = 80; x < 200; ++x) {
            const QRgb p = canvas->Pixel(x, y);
            // The cell has no right limit here, because the caption's width is not fixed; the rows
            // above and below and the columns left of 87 must stay black.
            const bool cell = y >= 358 && y < 370 && x >= 87;
            if (!cell) {
                ASSERT_EQ(p, colBlack) << "(" << x << ", " << y << ")";
                continue;
            }
            if (p == colOutline) {
                ++ink;
                minx = std::min(minx, x), maxx = std::max(maxx, x);
                miny = std::min(miny, y), maxy = std::max(maxy, y);
            }
        }
    }
    // With no ink, minx stays 1000 and maxx -1, which would satisfy the bounds below; this check
    // catches that.
    EXPECT_GT(ink, 40);
    EXPECT_GE(minx, 87);
    EXPECT_LT(maxx, 87 + 80); // a twelve-pixel face, not a box-sized one
    EXPECT_GE(miny, 358);
    // Rows 358 to 369 make up the cell, so 369 is its last row and 370 the first one left
    // untouched.
    EXPECT_EQ(canvas->Pixel(87, 369), colWindow); // the opaque cell, 12 rows high
    EXPECT_EQ(canvas->Pixel(87, 370), colBlack);
}

// Pen, brush and font colour each procedure leaves; "keep" marks a value it must
// not touch. The canvas starts from colours no procedure uses, to tell them apart.
constexpr QRgb kKeep = 0x123456;

// One procedure call and the colours expected afterwards. draw is a std::function so that a row
// can hold a plain function or a lambda that supplies arguments.
struct Leaves {
    const char* what;
    std::function<void()> draw;
    QRgb pen, brush, fontcolor;
};
void PrintTo(const Leaves& l, std::ostream* os) {
    *os << l.what;
}

class LeftState : public CanvasTest, public ::testing::WithParamInterface<Leaves> {};

TEST_P(LeftState, PenBrushAndFontColourAsLeft) {
    const Leaves& l = GetParam();
    // Set just before the call, so a field still equal to kKeep afterwards was not given another
    // colour.
    canvas->pen = canvas->brush = canvas->fontcolor = kKeep;
    l.draw();
    EXPECT_EQ(canvas->pen, l.pen) << "pen " << Rgb(canvas->pen);
    EXPECT_EQ(canvas->brush, l.brush) << "brush " << Rgb(canvas->brush);
    EXPECT_EQ(canvas->fontcolor, l.fontcolor) << "font colour " << Rgb(canvas->fontcolor);
    // The same for every row, so the font needs no field in Leaves.
    EXPECT_EQ(canvas->font, Canvas::Font::Board);
}

// Both key colours are covered: (k - 1) % 12 + 1 turns key 14 into note 2, a black key, and 41
// into note 5, a white one. The inversion row passes an empty text, so the font colour must end up
// white even when there is nothing to write.
INSTANTIATE_TEST_SUITE_P(
    Procedures, LeftState,
    ::testing::Values(
        Leaves{"DrawFretboard", DrawFretboard, colWhite, colWindow, colWhite},
        Leaves{"DrawKeyboard", DrawKeyboard, colWhite, colWindow, colWhite},
        Leaves{"LightWhiteKey", [] { LightKey(13); }, colLit, colWindow, colWhite},
        Leaves{"LightBlackKey", [] { LightKey(14); }, colOutline, colWindow, colWhite},
        Leaves{"UnlightWhiteKey", [] { UnlightKey(41); }, colWhite, colWindow, colWhite},
        Leaves{"UnlightBlackKey", [] { UnlightKey(2); }, colOutline, colWindow, colWhite},
        Leaves{"DrawDot", [] { DrawDot(3, 5); }, colWindow, colWindow, colWhite},
        Leaves{"EraseDot", [] { EraseDot(3, 5); }, colWhite, colBoard, kKeep},
        Leaves{"WriteChordBox", [] { WriteChordBox("C"); }, colBlack, colBoard, colWhite},
        Leaves{"WriteInversionBox", [] { WriteInversionBox(""); }, colBlack, colBoard, colWhite},
        Leaves{"WriteScaleBox", [] { WriteScaleBox("C Major"); }, colBlack, colBoard, colWhite},
        Leaves{"WriteText", [] { WriteText(7, 35, "E"); }, kKeep, colWindow, colWhite},
        Leaves{"WriteLabel", [] { WriteLabel(33, 358, "Root"); }, kKeep, colWindow, colOutline}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
