// SPDX-License-Identifier: GPL-3.0-or-later
// What the note-entry clicks leave on the board: dots, open-string fields and tuning names.
#include "gfx/gfx.h"
#include "logic/entry.h"
#include "model/globals.h"
#include "tests/common/canvas_fixture.h"

#include <QRect>

#include <functional>
#include <string>

using Logic::Button;
namespace G = Globals;

namespace {

// Sends clicks to the Logic handlers and checks the picture they leave against a second canvas,
// painted directly through Gfx with what should be there. The tests first set frets or tuning in
// Globals and paint any matching dots and names by hand, then click, then compare one string's
// strip at a time. Both canvases are reached through the one pointer Gfx::canvas, so it is
// switched and put back around the reference drawing.
int Row(int s) {
    return 23 * s + 12;
}
int StringY(int s) {
    return 23 * s + 19;
}
// The middle of a fret's cell: fret 5 lies between the lines at 138 and 165, and this gives 152.
int FretX(int f) {
    return 27 * f + 17;
}

// Stops at the first difference and writes its place to where, which is left alone when the
// regions match.
bool SameRegion(const Canvas& a, const Canvas& b, const QRect& r, std::string* where) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y)) {
                *where = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                return false;
            }
    return true;
}

} // namespace

class EntryPixelsTest : public CanvasTest {
  protected:
    void SetUp() override {
        CanvasTest::SetUp();
        Gfx::DrawFretboard();
        Gfx::DrawKeyboard();
    }
    // The board strip (nut field, fretboard, tuning column) of string s
    // compared with a fresh board on which `draw` has painted.
    void ExpectStringRow(int s, const std::function<void()>& draw) {
        Canvas ref;
        // Gfx draws on whatever this points to. It must go back to the fixture's canvas before ref
        // is destroyed, or later drawing would use a dead object.
        Gfx::canvas = &ref;
        Gfx::DrawFretboard();
        Gfx::DrawKeyboard();
        draw();
        Gfx::canvas = canvas.get();
        std::string where;
        // The strips are 23 rows high and meet without overlapping: string 1 has rows 31..53,
        // string 2 starts at 54.
        EXPECT_TRUE(SameRegion(*canvas, ref, QRect(0, 23 * s + 8, 708, 23), &where))
            << "string " << s << " differs at " << where;
    }
};

TEST_F(EntryPixelsTest, MovingAFingerErasesTheOldDot) {
    // -1 means the string is not played, 0 open, and a higher number the stopped fret. It matches
    // the bare board from SetUp.
    G::fret[4] = -1;
    Logic::FretboardClick(FretX(5), StringY(4), Button::Left);
    Logic::FretboardClick(FretX(9), StringY(4), Button::Left);
    ExpectStringRow(4, [] { Gfx::DrawDot(9, 4); });
    Logic::FretboardClick(FretX(9), StringY(4), Button::Left);
    ExpectStringRow(4, [] {});
}

TEST_F(EntryPixelsTest, NutWritesAndBlanksTheOpenStringName) {
    G::fret[2] = -1;
    Logic::NutClick(15, StringY(2), Button::Left);
    ExpectStringRow(2, [] { Gfx::WriteText(7, Row(2), "B"); });
    Logic::NutClick(15, StringY(2), Button::Left);
    ExpectStringRow(2, [] {});
}

TEST_F(EntryPixelsTest, RetuningAnOpenStringRenamesItOnBothSides) {
    G::tuning[1] = 7; // F#, open
    // Setting the tuning draws nothing, so the old names are painted by hand. Going from two
    // characters to one also checks that the sharp sign is wiped.
    Gfx::WriteText(7, Row(1), "F#");
    Gfx::WriteText(685, Row(1), "F#");
    Logic::PegClick(690, StringY(1), Button::Left);
    ExpectStringRow(1, [] {
        Gfx::WriteText(7, Row(1), "G");
        Gfx::WriteText(685, Row(1), "G");
    });
}

TEST_F(EntryPixelsTest, RetuningAStoppedStringRenamesItsDot) {
    // The default C on the B string at fret 1 becomes C# on a C string.
    Gfx::DrawDot(1, 2);
    Gfx::WriteText(685, Row(2), "B");
    Logic::PegClick(690, StringY(2), Button::Left);
    // DrawDot takes the name from the current tuning, and this runs after the click, so the same
    // call that drew C before now draws C#.
    ExpectStringRow(2, [] {
        Gfx::DrawDot(1, 2);
        Gfx::WriteText(685, Row(2), "C");
    });
}

TEST_F(EntryPixelsTest, RightClickOnTheBoardEmptiesEveryString) {
    for (int s = 1; s <= 6; ++s) {
        if (G::fret[s] > 0) Gfx::DrawDot(G::fret[s], s);
        // Any name will do here, since the click has to erase it.
        if (G::fret[s] == 0) Gfx::WriteText(7, Row(s), "E");
    }
    Logic::FretboardClick(300, 100, Button::Right);
    for (int s = 1; s <= 6; ++s) ExpectStringRow(s, [] {});
}
