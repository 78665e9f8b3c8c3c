// SPDX-License-Identifier: GPL-3.0-or-later
// What the scale display leaves on the canvas: the open-string fields, the
// dots of all 24 frets and the Scale box.
#include "gfx/gfx.h"
#include "logic/entry.h"
#include "logic/glue.h"
#include "logic/scale.h"
#include "model/globals.h"
#include "model/notes.h"
#include "model/selection.h"
#include "tests/common/canvas_fixture.h"

#include <QRect>

#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

using Logic::Button;
namespace G = Globals;

namespace {

void FillScale(int slot, const char* name, std::initializer_list<int> notes) {
    G::scales[slot].name = name;
    int j = 1;
    for (int n : notes) G::scales[slot].notes[j++] = n;
    while (j <= 12) G::scales[slot].notes[j++] = 1;
}

int Row(int s) {
    return 23 * s + 12;
}

// The first pixel where the two canvases differ inside r, described for the failure message.
std::string FirstDifference(const Canvas& actual, const Canvas& expected, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (actual.Pixel(x, y) != expected.Pixel(x, y)) {
                std::ostringstream out;
                out << std::hex << "at (" << std::dec << x << ", " << y << ") 0x" << std::hex
                    << actual.Pixel(x, y) << " where 0x" << expected.Pixel(x, y) << " was expected";
                return out.str();
            }
    return "";
}

} // namespace

class ScalePixelsTest : public CanvasTest {
  protected:
    void SetUp() override {
        CanvasTest::SetUp();
        for (auto& s : G::scales) s = {};
        FillScale(0, "User", {1});
        FillScale(1, "Major", {1, 3, 5, 6, 8, 10, 12});
        FillScale(2, "Minor pent.", {1, 4, 6, 8, 11});
        G::scalecount = 2;
        G::mode = G::Mode::Scale;
        Gfx::DrawFretboard();
        Gfx::DrawKeyboard();
    }

    // What `draw` paints on an otherwise fresh board, for comparison.
    std::unique_ptr<Canvas> Reference(const std::function<void()>& draw) {
        auto ref = std::make_unique<Canvas>();
        Gfx::canvas = ref.get();
        Gfx::DrawFretboard();
        Gfx::DrawKeyboard();
        draw();
        Gfx::canvas = canvas.get();
        return ref;
    }

    // The disc of a dot shows left of its note name, on the string line.
    bool HasDot(int f, int s) const {
        return canvas->Pixel(27 * f + 7, 23 * s + 19) == Gfx::colWindow;
    }
};

TEST_F(ScalePixelsTest, OpenStringFieldShowsNamesOfStringsInTheScale) {
    // C major: E B G D A E are all in it, but a G# string is not.
    G::tuning[3] = 9;
    for (int s = 1; s <= 6; ++s) Gfx::WriteText(7, Row(s), "A#"); // stale names
    Logic::ShowScale();
    auto ref = Reference([] {
        const char* expected[] = {"", "E ", "B ", "  ", "D ", "A ", "E "};
        for (int s = 1; s <= 6; ++s) Gfx::WriteText(7, Row(s), expected[s]);
    });
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(FirstDifference(*canvas, *ref, QRect(7, Row(s), 16, 15)), "") << "string " << s;
}

TEST_F(ScalePixelsTest, RetuneFromFSharpToGLeavesNoSharpBehind) {
    // G major holds both F# and G.
    G::root = 8;
    G::tuning[1] = 7;
    Logic::ShowScale();
    ASSERT_NE(FirstDifference(*canvas, *Reference([] {}), QRect(15, Row(1), 8, 15)), "")
        << "the sharp of F# should stand in the second cell";
    Logic::PegClick(690, 23 + 19, Button::Left);
    ASSERT_EQ(G::tuning[1], 8);
    auto ref = Reference([] { Gfx::WriteText(7, Row(1), "G"); });
    EXPECT_EQ(FirstDifference(*canvas, *ref, QRect(7, Row(1), 16, 15)), "");
    auto refTuning = Reference([] { Gfx::WriteText(685, Row(1), "G"); });
    EXPECT_EQ(FirstDifference(*canvas, *refTuning, QRect(685, Row(1), 16, 15)), "")
        << "the tuning column shows the new name";
}

TEST_F(ScalePixelsTest, UpperTwelveFretsRepeatTheLowerTwelve) {
    // Stale chord dots all over the upper frets must be replaced by the copy.
    for (int f = 13; f <= 24; ++f)
        for (int s = 1; s <= 6; ++s) Gfx::DrawDot(f, s);
    G::root = 3;
    Globals::scaleitem = 1;
    Logic::ShowScale();
    for (int y = 31; y <= 168; ++y)
        for (int x = 31; x <= 353; ++x)
            ASSERT_EQ(canvas->Pixel(x, y), canvas->Pixel(x + 324, y))
                << "at (" << x << ", " << y << ")";
    for (int f = 1; f <= 24; ++f)
        for (int s = 1; s <= 6; ++s)
            EXPECT_EQ(HasDot(f, s), G::scaleset.has(Notes::NoteAtFret(G::tuning[s], f)))
                << "fret " << f << " string " << s;
    // The border below the board and the fret numbers above it are not part of the copy.
    auto ref = Reference([] {});
    EXPECT_EQ(FirstDifference(*canvas, *ref, QRect(30, 169, 649, 1)), "");
    EXPECT_EQ(FirstDifference(*canvas, *ref, QRect(30, 0, 649, 30)), "");
}

TEST_F(ScalePixelsTest, KeysClickedElsewhereAreShownFromTheRootKey) {
    Logic::KeyboardClick(40, 320, Button::Left); // key 1, the lowest C
    EXPECT_EQ(canvas->Pixel(40, 320), Gfx::colWhite);
    EXPECT_EQ(canvas->Pixel(229, 320), Gfx::colLit) << "key 13 stands for the root";
}

struct BoxCase {
    std::initializer_list<int> keys; // clicked in scale mode over C
    const char* text;
};

TEST_F(ScalePixelsTest, ScaleBoxNamesTheRecognisedScale) {
    const BoxCase cases[] = {
        {{3, 5, 6, 8, 10, 12}, "C Major"},   // the root is added by itself
        {{16, 18, 20, 23}, "C Minor pent."}, // D# F G A# in the second octave
        {{5, 8}, "C User"},                  // not a listed scale
        {{}, "C User"},                      // the root alone
    };
    for (const auto& c : cases) {
        SetUp();
        Logic::KeyboardClick(300, 320, Button::Right);
        for (int k : c.keys) {
            int o = (k - 1) / 12, n = (k - 1) % 12 + 1;
            static constexpr int kMid[13] = {0,   13,  26,  40,  53,  67, 94,
                                             107, 121, 134, 148, 161, 175};
            bool black = n == 2 || n == 4 || n == 7 || n == 9 || n == 11;
            Logic::KeyboardClick(31 + 189 * o + kMid[n], black ? 250 : 320, Button::Left);
        }
        std::string text = c.text;
        auto ref = Reference([&] { Gfx::WriteScaleBox(text); });
        EXPECT_EQ(FirstDifference(*canvas, *ref, QRect(408, 476, 300, 31)), "") << c.text;
    }
}
