// SPDX-License-Identifier: GPL-3.0-or-later
// The fretboard, its fret numbers and the note dots on it.
#include "gfx/gfx.h"
#include "model/globals.h"
#include "tests/common/canvas_fixture.h"
#include "tests/common/case_name.h"
#include "tests/gfx/pixels.h"

#include <QImage>

#include <ostream>
#include <string>

namespace {

using namespace Gfx;

// What WriteText draws at (x, y) on an empty canvas, for comparing cells.
QImage Written(int x, int y, const std::string& text) {
    Canvas scratch;
    Gfx::Surface* saved = Gfx::canvas;
    Gfx::canvas = &scratch;
    WriteText(x, y, text);
    Gfx::canvas = saved;
    return scratch.image();
}

class Fretboard : public CanvasTest {
  protected:
    void SetUp() override {
        CanvasTest::SetUp();
        DrawFretboard();
        board = canvas->image();
    }
    QImage board;
};

TEST_F(Fretboard, BorderFretLinesAndStrings) {
    EXPECT_TRUE(AllOf(*canvas, QRect(30, 30, 649, 1), colOutline));  // top
    EXPECT_TRUE(AllOf(*canvas, QRect(30, 169, 649, 1), colOutline)); // bottom
    EXPECT_TRUE(AllOf(*canvas, QRect(678, 30, 1, 140), colOutline)); // closes fret 24
    for (int i = 2; i <= 24; ++i) {
        SCOPED_TRACE("fret line " + std::to_string(i));
        const int x = 27 * i + 3;
        EXPECT_EQ(canvas->Pixel(x, 100), colOutline);
        EXPECT_EQ(canvas->Pixel(x - 1, 100), colBoard);
        EXPECT_EQ(canvas->Pixel(x + 1, 100), colBoard);
    }
    for (int s = 1; s <= 6; ++s) {
        SCOPED_TRACE("string " + std::to_string(s));
        const int y = 23 * s + 19;
        // The string runs from the nut up to the right border, which stays outline.
        for (int x = 30; x < 678; ++x) ASSERT_EQ(canvas->Pixel(x, y), colWhite) << x;
        EXPECT_EQ(canvas->Pixel(678, y), colOutline);
        EXPECT_EQ(canvas->Pixel(40, y - 1), colBoard);
        EXPECT_EQ(canvas->Pixel(40, y + 1), colBoard);
    }
    // Nothing outside the board but the fret numbers above it.
    EXPECT_TRUE(AllOf(*canvas, QRect(0, 170, 708, 366), colWindow));
    EXPECT_TRUE(AllOf(*canvas, QRect(0, 30, 30, 140), colWindow));
    EXPECT_TRUE(AllOf(*canvas, QRect(679, 0, 29, 170), colWindow));
}

// Numbers 1..9 stand at 27n+13, two-digit ones half a character further left.
TEST_F(Fretboard, FretNumbersSitOverTheMiddleOfTheirFret) {
    const QRect row(0, 8, Canvas::kWidth, 15);
    QImage expected = Canvas().image();
    for (int n = 1; n <= 24; ++n) {
        const int x = n < 10 ? 27 * n + 13 : 27 * n + 9;
        const QImage one = Written(x, 8, std::to_string(n));
        for (int y = 8; y < 23; ++y)
            for (int px = x; px < x + 16; ++px) expected.setPixel(px, y, one.pixel(px, y));
    }
    EXPECT_TRUE(SameImage(expected, canvas->image(), row));
    // The "1" of 10 stands 27 * 9 - 4 pixels right of the 1 of fret 1.
    EXPECT_TRUE(SameImage(Written(40, 8, "1").copy(40, 8, 8, 15), board.copy(279, 8, 8, 15)));
}

struct Dot {
    int fret, string;
};
void PrintTo(const Dot& d, std::ostream* os) {
    *os << "fret " << d.fret << " string " << d.string;
}

class DotCell : public Fretboard, public ::testing::WithParamInterface<Dot> {};

// A dot stays in its fret cell between the neighbouring strings; erasing it
// gives back exactly the empty board: strings, fret lines and numbers.
TEST_P(DotCell, DrawnInsideItsCellAndErasedWithoutTrace) {
    const auto [f, s] = GetParam();
    DrawDot(f, s);
    const QRect disc(27 * f + 6, 23 * s + 9, 22, 21);
    const auto changed = Differences(board, canvas->image());
    ASSERT_FALSE(changed.empty());
    for (const QPoint& p : changed) ASSERT_TRUE(disc.contains(p)) << p.x() << ", " << p.y();
    // The disc touches its box on all four sides, in the dot colour.
    EXPECT_EQ(canvas->Pixel(disc.center().x(), disc.top()), colWindow);
    EXPECT_EQ(canvas->Pixel(disc.center().x(), disc.bottom()), colWindow);
    EXPECT_EQ(canvas->Pixel(disc.left(), 23 * s + 19), colWindow);
    EXPECT_EQ(canvas->Pixel(disc.right(), 23 * s + 19), colWindow);

    EraseDot(f, s);
    EXPECT_TRUE(SameImage(board, canvas->image()));
}

INSTANTIATE_TEST_SUITE_P(Cells, DotCell,
                         ::testing::Values(Dot{1, 1}, Dot{1, 6}, Dot{24, 1}, Dot{24, 6}, Dot{12, 3},
                                           Dot{9, 4}, Dot{10, 2}),
                         Tests::PrintedName());

TEST_F(Fretboard, DotsWithTwoCharacterNamesEraseCleanly) {
    // Every fret of the G string: the sharps give two-character names.
    for (int f = 1; f <= 12; ++f) DrawDot(f, 3);
    for (int f = 1; f <= 12; ++f) EraseDot(f, 3);
    EXPECT_TRUE(SameImage(board, canvas->image()));
}

struct DotName {
    int fret, string, tuning;
    const char* name;
};
void PrintTo(const DotName& d, std::ostream* os) {
    *os << "fret " << d.fret << " string " << d.string << " named " << d.name;
}

class DotNaming : public Fretboard, public ::testing::WithParamInterface<DotName> {};

TEST_P(DotNaming, TheDotShowsTheNoteUnderIt) {
    const DotName d = GetParam();
    Globals::tuning[d.string] = d.tuning;
    DrawDot(d.fret, d.string);
    const int x = 27 * d.fret + 9, y = 23 * d.string + 12;
    const QRect cells(x, y, 16, 15);
    EXPECT_TRUE(SameImage(Written(x, y, d.name), canvas->image(), cells));
}

INSTANTIATE_TEST_SUITE_P(Notes, DotNaming,
                         ::testing::Values(DotName{12, 2, 12, "B"}, // 24 comes down to 12, not 0
                                           DotName{1, 2, 12, "C"},  // past B to C
                                           DotName{24, 6, 5, "E"},  // the top fret of the low E
                                           DotName{6, 3, 8, "C#"},  // two characters
                                           DotName{13, 1, 5, "F"}),
                         Tests::PrintedName()); // the second octave

TEST_F(Fretboard, EraseDotRestoresAStringEvenWithoutADot) {
    // A cell that a chord shape left dirty in some other colour is wiped back.
    canvas->pen = canvas->brush = colLit;
    canvas->Ellipse(27 * 5 + 6, 23 * 2 + 9, 27 * 5 + 28, 23 * 2 + 30);
    EraseDot(5, 2);
    EXPECT_TRUE(SameImage(board, canvas->image()));
}

// The scale display copies frets 1..12 onto 13..24 in one block.
TEST_F(Fretboard, CopyOfTheFirstTwelveFretsLandsTwelveFretsOn) {
    for (int f = 1; f <= 12; ++f)
        for (int s = 1; s <= 6; ++s)
            if ((f + s) % 3 == 0) DrawDot(f, s);
    CopyRect(354, 30, 677, 169, 30, 30, 353, 169);
    for (int f = 13; f <= 24; ++f) {
        for (int s = 1; s <= 6; ++s) {
            SCOPED_TRACE("fret " + std::to_string(f) + " string " + std::to_string(s));
            const QRect src(27 * (f - 12) + 6, 23 * s + 9, 22, 21);
            const QRect dst = src.translated(324, 0);
            ASSERT_TRUE(SameImage(canvas->image().copy(src), canvas->image().copy(dst)));
        }
    }
    // The nut becomes the fret line at 354; the bottom border and the numbers stay.
    EXPECT_EQ(canvas->Pixel(354, 100), colOutline);
    EXPECT_TRUE(SameImage(board, canvas->image(), QRect(0, 0, 708, 30)));
    EXPECT_TRUE(SameImage(board, canvas->image(), QRect(0, 169, 708, 1)));
    EXPECT_TRUE(SameImage(board, canvas->image(), QRect(677, 0, 31, 536)));
}

} // namespace
