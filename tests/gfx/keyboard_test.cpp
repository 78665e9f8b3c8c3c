// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard: its 41 key shapes tile it, and a key lights and unlights in place.
#include "gfx/gfx.h"
#include "model/globals.h"
#include "tests/common/canvas_fixture.h"
#include "tests/common/case_name.h"
#include "tests/gfx/pixels.h"

#include <QImage>

#include <deque>
#include <ostream>
#include <set>

namespace {

using namespace Gfx;

const QRect kKeyboard(30, 200, 649, 140); // (30, 200, 679, 340)

bool IsBlackNote(int key) {
    const int n = (key - 1) % 12 + 1;
    return n == 2 || n == 4 || n == 7 || n == 9 || n == 11;
}

// The cells of the name strip (y = 178) drawn in the board font.
QImage NameStrip(const Canvas& c) {
    return c.image().copy(0, 178, Canvas::kWidth, 15);
}

class Keyboard : public CanvasTest {
  protected:
    void SetUp() override {
        CanvasTest::SetUp();
        DrawKeyboard();
        drawn = canvas->image();
    }
    QImage drawn;
};

TEST_F(Keyboard, EveryPixelIsAKeyFaceOrAnOutline) {
    for (int y = kKeyboard.top(); y <= kKeyboard.bottom(); ++y) {
        for (int x = kKeyboard.left(); x <= kKeyboard.right(); ++x) {
            const QRgb p = canvas->Pixel(x, y);
            ASSERT_TRUE(p == colWhite || p == colBlack || p == colOutline)
                << "(" << x << ", " << y << ") is " << Rgb(p);
        }
    }
    // The lower half holds only white keys: no black shows there but outlines.
    for (int y = 291; y < 339; ++y)
        for (int x = 31; x < 678; ++x)
            ASSERT_NE(canvas->Pixel(x, y), colBlack) << "(" << x << ", " << y << ")";
    // The border of the keyboard.
    EXPECT_TRUE(AllOf(*canvas, QRect(30, 200, 649, 1), colOutline));
    EXPECT_TRUE(AllOf(*canvas, QRect(30, 339, 649, 1), colOutline));
    EXPECT_TRUE(AllOf(*canvas, QRect(30, 200, 1, 140), colOutline));
    EXPECT_TRUE(AllOf(*canvas, QRect(678, 200, 1, 140), colOutline));
    // Nothing reaches outside it.
    EXPECT_TRUE(AllOf(*canvas, QRect(29, 195, 1, 150), colWindow));
    EXPECT_TRUE(AllOf(*canvas, QRect(679, 195, 1, 150), colWindow));
    EXPECT_TRUE(AllOf(*canvas, QRect(25, 340, 660, 1), colWindow));
}

TEST_F(Keyboard, AllKeysLitLeaveNoUnlitFace) {
    for (int k = 1; k <= Globals::kKeys; ++k) LightKey(k);
    for (int y = kKeyboard.top(); y <= kKeyboard.bottom(); ++y) {
        for (int x = kKeyboard.left(); x <= kKeyboard.right(); ++x) {
            const QRgb p = canvas->Pixel(x, y);
            ASSERT_TRUE(p == colLit || p == colOutline)
                << "(" << x << ", " << y << ") is " << Rgb(p) << ": a gap between keys";
            // The outlines are the same ones the keyboard was drawn with.
            ASSERT_EQ(p == colOutline, (drawn.pixel(x, y) & 0xFFFFFF) == colOutline)
                << "(" << x << ", " << y << ")";
        }
    }
}

// Each key lights as one connected face in its normal colour, touching nothing
// of another key, and unlighting puts back exactly the keyboard as drawn.
TEST_F(Keyboard, EachKeyLightsAsOneFaceAndUnlightsToTheDrawnKeyboard) {
    std::set<std::pair<int, int>> litbefore;
    for (int k = 1; k <= Globals::kKeys; ++k) {
        SCOPED_TRACE("key " + std::to_string(k));
        LightKey(k);
        const auto changed = Differences(drawn, canvas->image(), kKeyboard);
        ASSERT_FALSE(changed.empty());
        const QRgb normal = IsBlackNote(k) ? colBlack : colWhite;
        std::set<std::pair<int, int>> face;
        for (const QPoint& p : changed) {
            ASSERT_EQ(drawn.pixel(p) & 0xFFFFFF, normal) << "(" << p.x() << ", " << p.y() << ")";
            ASSERT_EQ(canvas->Pixel(p.x(), p.y()), colLit);
            face.emplace(p.x(), p.y());
            ASSERT_FALSE(litbefore.count({p.x(), p.y()})) << "shared with another key";
        }
        litbefore.insert(face.begin(), face.end());
        // One face: every changed pixel is reached from the first one.
        std::set<std::pair<int, int>> seen{*face.begin()};
        std::deque<std::pair<int, int>> todo{*face.begin()};
        while (!todo.empty()) {
            auto [x, y] = todo.front();
            todo.pop_front();
            for (auto n : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
                if (face.count(n) && seen.insert(n).second) todo.push_back(n);
        }
        EXPECT_EQ(seen.size(), face.size()) << "the face falls apart (a seam left?)";

        UnlightKey(k);
        ASSERT_TRUE(SameImage(drawn, canvas->image()));
    }
}

struct KeyEdge {
    int key;
    int left;   // x of the key's left outline in its lower (or only) part
    int right;  // x of its right outline there
    int probey; // a row through that part
    int namex;  // where its name starts
    const char* name;
};
void PrintTo(const KeyEdge& e, std::ostream* os) {
    *os << "key " << e.key;
}

class KeyPlace : public CanvasTest, public ::testing::WithParamInterface<KeyEdge> {};

TEST_P(KeyPlace, LitBetweenItsOutlinesAndNamedAboveIt) {
    const KeyEdge e = GetParam();
    DrawKeyboard();
    const QImage strip = NameStrip(*canvas);
    LightKey(e.key);
    const int y = e.probey;
    EXPECT_EQ(canvas->Pixel(e.left, y), colOutline);
    EXPECT_EQ(canvas->Pixel(e.left + 1, y), colLit);
    EXPECT_EQ(canvas->Pixel(e.right - 1, y), colLit);
    EXPECT_EQ(canvas->Pixel(e.right, y), colOutline);
    EXPECT_NE(canvas->Pixel(e.right + 1, y), colLit);
    EXPECT_NE(canvas->Pixel(e.left - 1, y), colLit);

    // The name written at its place, and only there.
    Canvas reference;
    Gfx::Surface* keyboard = Gfx::canvas;
    Gfx::canvas = &reference;
    WriteText(e.namex, 178, e.name);
    Gfx::canvas = keyboard;
    EXPECT_TRUE(SameImage(NameStrip(reference), NameStrip(*canvas)));

    UnlightKey(e.key);
    EXPECT_TRUE(SameImage(strip, NameStrip(*canvas))) << "the name is not wiped";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPlace,
    ::testing::Values(KeyEdge{1, 30, 57, 300, 40, "C"},      // the first key
                      KeyEdge{13, 219, 246, 300, 229, "C"},  // C of the second octave
                      KeyEdge{14, 238, 254, 250, 238, "C#"}, // a black key: name at its border
                      KeyEdge{17, 273, 300, 300, 283, "E"},  // a right white key
                      KeyEdge{18, 300, 327, 300, 310, "F"},  // a left white key after E
                      KeyEdge{41, 651, 678, 300, 661, "E"}),
    Tests::PrintedName()); // the last: the keyboard's border

TEST_F(Keyboard, WhiteKeyUpperPartNarrowsBesideItsBlackKeys) {
    // D of the first octave (x = 57): upper part from x+8 to x+20, between C# and D#.
    LightKey(3);
    EXPECT_EQ(canvas->Pixel(65, 250), colOutline);
    EXPECT_EQ(canvas->Pixel(66, 250), colLit);
    EXPECT_EQ(canvas->Pixel(75, 250), colLit);
    EXPECT_EQ(canvas->Pixel(76, 250), colOutline);
    // Its upper and lower part are one face across y = 290.
    EXPECT_EQ(canvas->Pixel(70, 290), colLit);
    EXPECT_EQ(canvas->Pixel(60, 290), colOutline); // under C#, the border stays
}

TEST_F(Keyboard, NamesFollowTheNoteNames) {
    // A two-character name of a white key starts at x+5 like a black key's.
    Globals::notename[1] = "Do";
    LightKey(13);
    Canvas reference;
    Gfx::Surface* keyboard = Gfx::canvas;
    Gfx::canvas = &reference;
    WriteText(224, 178, "Do");
    Gfx::canvas = keyboard;
    EXPECT_TRUE(SameImage(NameStrip(reference), NameStrip(*canvas)));
    UnlightKey(13);
    EXPECT_TRUE(AllOf(*canvas, QRect(224, 178, 16, 15), colWindow));
}

} // namespace
