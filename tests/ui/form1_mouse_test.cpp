// SPDX-License-Identifier: GPL-3.0-or-later
// Mouse presses on the main window's surface, by region, with real mouse events.
#include "gfx/gfx.h"
#include "logic/entry.h"
#include "model/globals.h"
#include "tests/common/case_name.h"
#include "tests/ui/form1_fixture.h"
#include "ui/lists.h"

#include <array>

using namespace Globals;

namespace {

// What a press may change: the lit keys, the fingering and the tuning.
struct Snapshot {
    // Slot 0 is spare here, as in the globals these arrays copy: keys and strings count from 1.
    // The defaulted comparison includes that slot too.
    std::array<std::uint8_t, kKeys + 1> keys;
    std::array<int, kStrings + 1> frets;
    std::array<int, kStrings + 1> strings;
    // Copies the three arrays by value, so a snapshot taken before a press stays as it was while
    // the globals change.
    static Snapshot Take() { return {keyon, fret, tuning}; }
    bool operator==(const Snapshot&) const = default;
};

struct RegionCase {
    const char* what;
    int x, y;
    void (*change)(Snapshot&); // the expected effect; nullptr: nothing happens
};

// GoogleTest finds this by argument lookup and prints the row's name in place of the struct's raw
// bytes.
void PrintTo(const RegionCase& c, std::ostream* os) {
    *os << c.what;
}

// Chord mode, from the default fingering x32010 in standard tuning.
const RegionCase kChordModeCases[] = {
    {"nut line", 30, 100, nullptr},
    {"board's top border", 100, 30, nullptr},
    {"board's right border", 678, 100, nullptr},
    {"left edge of the window", 0, 100, nullptr},
    {"between board and keyboard", 300, 185, nullptr},
    {"below the board", 31, 169, nullptr},
    {"keyboard's top border", 31, 200, nullptr},
    {"keyboard's left border", 30, 250, nullptr},
    {"keyboard's bottom row", 677, 339, nullptr},
    {"below the tuning column", 690, 169, nullptr},
    {"first fret cell, string 1", 31, 31, [](Snapshot& s) { s.frets[1] = 1; }},
    {"last fret cell, string 6", 677, 168, [](Snapshot& s) { s.frets[6] = 24; }},
    {"fret 2 from x 58", 58, 60, [](Snapshot& s) { s.frets[2] = 2; }},
    {"lowest C", 31, 201, [](Snapshot& s) { s.keys[1] = 1; }},
    {"highest E", 677, 338, [](Snapshot& s) { s.keys[41] = 1; }},
    {"C# above the seam", 50, 290, [](Snapshot& s) { s.keys[2] = 1; }},
    {"C below the seam", 50, 291, [](Snapshot& s) { s.keys[1] = 1; }},
    {"nut, open string 1", 1, 31, [](Snapshot& s) { s.frets[1] = -1; }},
    {"nut, muted string 6", 29, 168, [](Snapshot& s) { s.frets[6] = 0; }},
    {"nut, stopped string 2", 15, 60, [](Snapshot& s) { s.frets[2] = 0; }},
    {"tuning column, string 1", 679, 31, [](Snapshot& s) { s.strings[1] = 6; }},
    {"tuning column, string 6", 707, 168, [](Snapshot& s) { s.strings[6] = 6; }},
};

class ChordModeRegions : public WindowTest, public ::testing::WithParamInterface<RegionCase> {};

} // namespace

// The expected state is a snapshot from before the press with the row's one change applied. For
// "tuning column, string 1" that turns strings[1] from 5 (E) into 6 (F) and leaves the rest alone.
// Comparing whole snapshots also catches a press that leaks into another region.
TEST_P(ChordModeRegions, PressReachesOnlyItsRegion) {
    Start();
    const RegionCase& c = GetParam();
    Snapshot expected = Snapshot::Take();
    if (c.change) c.change(expected);
    Press(c.x, c.y);
    EXPECT_EQ(Snapshot::Take(), expected) << c.what << " at (" << c.x << ", " << c.y << ")";
}

INSTANTIATE_TEST_SUITE_P(Edges, ChordModeRegions, ::testing::ValuesIn(kChordModeCases),
                         Tests::PrintedName());

class MouseTest : public WindowTest {};

TEST_F(MouseTest, ScaleModeTakesOnlyTheKeyboardAndTheTuningColumn) {
    Start();
    ToggleMode();
    const Snapshot before = Snapshot::Take();
    Press(100, 100); // fretboard
    Press(10, 100);  // nut
    EXPECT_EQ(Snapshot::Take(), before);
    // Equal snapshots cannot show a stray redraw, so the board's pixels are compared across one
    // more press. The area ends above the keyboard.
    const QImage board = CanvasRegion(QRect(0, 0, 708, 170));
    Press(100, 100);
    EXPECT_TRUE(SameImage(CanvasRegion(QRect(0, 0, 708, 170)), board))
        << "a fretboard press draws nothing";

    // Rows 31 to 168 hold six strings, 23 pixels each: 80 - 31 = 49 lies in the third row, hence
    // string 3.
    Press(690, 80); // string 3, G up to G#
    EXPECT_EQ(tuning[3], 9);
    Press(31, 250); // the lowest C builds a user scale
    EXPECT_TRUE(userscale);
}

TEST_F(MouseTest, SevenLitKeysMakeASixNoteChordAndTheRightButtonClears) {
    Start();
    // The right button puts out the keys of the starting chord, so the seven presses below begin
    // with an empty keyboard.
    Press(640, 250, Qt::RightButton);
    // The white keys C D E F G A B of the lowest octave, low to high.
    for (int i = 0; i < 7; ++i) Press(31 + 27 * i + 13, 320);
    // Semitone numbers with C as 1. White keys are 27 pixels wide: i = 3 presses x = 125, the F,
    // which is key 6.
    const int lit[] = {1, 3, 5, 6, 8, 10, 12};
    for (int k : lit) EXPECT_EQ(keyon[k], 1) << "key " << k;
    EXPECT_EQ(chordset.count(), 6);
    EXPECT_FALSE(chordset.has(12)) << "the seventh key stays lit but out of the chord";
    EXPECT_EQ(root, 1);
    // x = 206 lies on the seventh white key, the B: it is drawn lit although the chord left it
    // out.
    EXPECT_EQ(Pixel(30 + 162 + 14, 320), Gfx::colLit);

    // This press lands on an unlit key an octave higher: clearing does not depend on which key is
    // hit.
    Press(400, 320, Qt::RightButton);
    for (int k = 1; k <= kKeys; ++k) EXPECT_EQ(keyon[k], 0) << "key " << k;
    EXPECT_TRUE(chordset.empty());
    EXPECT_EQ(Pixel(30 + 162 + 14, 320), Gfx::colWhite);
}

// In fret, -1 is a muted string, 0 an open one and a positive number the stopped fret. The name
// field left of the nut must follow: a muted string's letter is painted over with two spaces.
TEST_F(MouseTest, NutCyclesAStringBetweenOpenAndMuted) {
    Start();
    ASSERT_EQ(fret[1], 0);
    Press(10, 40);
    EXPECT_EQ(fret[1], -1);
    EXPECT_TRUE(SameImage(CanvasRegion(QRect(7, 35, 16, 15)), TextField(7, 35, "  ")));
    Press(10, 40);
    EXPECT_EQ(fret[1], 0);
    EXPECT_TRUE(SameImage(CanvasRegion(QRect(7, 35, 16, 15)), TextField(7, 35, "E")));
    // A stopped string opens.
    Press(10, 60);
    // String 2 starts at fret 1 in x32010. The press opens it first and does not mute it straight
    // away.
    EXPECT_EQ(fret[2], 0);
    EXPECT_TRUE(SameImage(CanvasRegion(QRect(7, 58, 16, 15)), TextField(7, 58, "B")));
}

// Note numbers run from 1 to 12 and wrap both ways: up from 12 (B) gives 1 (C), and the right
// button goes from 1 back to 12, never to 0 or 13.
TEST_F(MouseTest, TuningABStringUpGivesC) {
    Start();
    ASSERT_EQ(tuning[2], 12);
    Press(690, 60);
    EXPECT_EQ(tuning[2], 1);
    EXPECT_TRUE(SameImage(CanvasRegion(QRect(685, 58, 16, 15)), TextField(685, 58, "C")));
    Press(690, 60, Qt::RightButton);
    EXPECT_EQ(tuning[2], 12);
    EXPECT_TRUE(SameImage(CanvasRegion(QRect(685, 58, 16, 15)), TextField(685, 58, "B")));
}

TEST_F(MouseTest, NextBassClimbsThroughTheChordNotes) {
    Start();
    ASSERT_EQ(chordset, NoteSet::FromMask((1 << 1) | (1 << 5) | (1 << 8)));
    std::vector<int> roots;
    // From root 1 the steps give 5 and 8, and the third finds no higher chord note and wraps to 1.
    for (int i = 0; i < 3; ++i) {
        Logic::NextBass();
        roots.push_back(root);
    }
    EXPECT_EQ(roots, std::vector<int>({5, 8, 1}));
}
