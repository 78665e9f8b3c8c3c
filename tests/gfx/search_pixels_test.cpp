// SPDX-License-Identifier: GPL-3.0-or-later
// What the search leaves on the board: the dots and open-string names of the
// fingering shown.
#include "canvas/canvas.h"
#include "gfx/gfx.h"
#include "logic/search.h"
#include "model/globals.h"
#include "tests/common/canvas_fixture.h"

namespace {

using namespace Logic;

class Search : public CanvasTest {};

// Pixels of the dot disc above its note name, and of the open-string field.
QRgb DotProbe(const Canvas& c, int f, int s) {
    return c.Pixel(27 * f + 17, 23 * s + 11);
}

int WhiteInOpenField(const Canvas& c, int s) {
    int white = 0;
    for (int x = 7; x < 23; ++x)
        for (int y = 23 * s + 12; y < 23 * s + 27; ++y) white += c.Pixel(x, y) == Gfx::colWhite;
    return white;
}

TEST_F(Search, ShownFingeringIsDrawnAsDotsAndOpenStringNames) {
    Gfx::DrawFretboard();
    Chord({1, 5, 8}, 1);
    ShowChordOnFretboard(); // x 3 2 0 1 0
    EXPECT_EQ(DotProbe(*canvas, 3, 5), Gfx::colWindow);
    EXPECT_EQ(DotProbe(*canvas, 2, 4), Gfx::colWindow);
    EXPECT_EQ(DotProbe(*canvas, 1, 2), Gfx::colWindow);
    EXPECT_GT(WhiteInOpenField(*canvas, 3), 0) << "G named left of the nut";
    EXPECT_GT(WhiteInOpenField(*canvas, 1), 0) << "E named left of the nut";
    EXPECT_EQ(WhiteInOpenField(*canvas, 6), 0) << "string 6 is not played";

    NextPosition(); // x 3 2 0 1 3
    EXPECT_EQ(DotProbe(*canvas, 3, 1), Gfx::colWindow);
    EXPECT_EQ(WhiteInOpenField(*canvas, 1), 0) << "the open name gives way to the dot";

    NextPosition(); // x 3 2 0 5 0
    EXPECT_EQ(DotProbe(*canvas, 1, 2), Gfx::colBoard) << "the old dot is erased";
    EXPECT_EQ(DotProbe(*canvas, 3, 1), Gfx::colBoard);
    EXPECT_EQ(DotProbe(*canvas, 5, 2), Gfx::colWindow);
    EXPECT_GT(WhiteInOpenField(*canvas, 1), 0);

    // A new search takes the whole fingering off the board first.
    Chord({1, 5}, 1);
    Globals::chordready = false;
    ShowChordOnFretboard();
    for (int s = 1; s <= 6; ++s) EXPECT_EQ(WhiteInOpenField(*canvas, s), 0) << "string " << s;
    EXPECT_EQ(DotProbe(*canvas, 3, 5), Gfx::colBoard);
    EXPECT_EQ(DotProbe(*canvas, 5, 2), Gfx::colBoard);
}

} // namespace
