// SPDX-License-Identifier: GPL-3.0-or-later
// The selection lists, their steps and the mode switch, on the real window.
#include "gfx/gfx.h"
#include "logic/entry.h"
#include "logic/search.h"
#include "model/globals.h"
#include "tests/common/case_name.h"
#include "tests/ui/form1_fixture.h"
#include "ui/aboutbox.h"
#include "ui/lists.h"
#include "ui/windows.h"

#include <QApplication>
#include <QTest>

#include <vector>

using namespace Globals;

namespace {

// The result compares as a set, so the notes can be written in chord order: {10, 2, 5} is A, C#,
// E.
NoteSet Notes(const std::vector<int>& notes) {
    NoteSet s;
    for (int n : notes) s.add(n);
    return s;
}

const QRect kChordBox(408, 370, 271, 31);
const QRect kScaleBox(408, 476, 271, 31);

} // namespace

class ListsTest : public WindowTest {};

TEST_F(ListsTest, StartsOnCMajorWithItsFirstFingering) {
    Start();
    EXPECT_EQ(chordset, Notes({1, 5, 8}));
    EXPECT_EQ(root, 1);
    EXPECT_TRUE(chordready);
    EXPECT_EQ(fret, kDefaultFingering) << "the first fingering found is x32010";
    EXPECT_TRUE(
        SameImage(CanvasRegion(kChordBox), DrawnAlone(kChordBox, [] { Gfx::WriteChordBox("C"); })));
    EXPECT_TRUE(
        SameImage(CanvasRegion(kScaleBox), DrawnAlone(kScaleBox, [] { Gfx::WriteScaleBox(""); })));
    // Keys count on from 1 through the octaves, so these are notes 1, 5 and 8 one octave up: 12 +
    // 1, 12 + 5 and 12 + 8.
    for (int k : {13, 17, 20}) EXPECT_EQ(keyon[k], 1) << "key " << k;
}

// Root steps transpose the chord by the distance from the root in force,
// which after a bass move is not the Root list's selection.
struct RootStepCase {
    const char* what;
    int basssteps; // NextBass presses first
    Logic::ListDirection direction;
    // Checked apart from root, because a bass move changes root and leaves the row: after one
    // NextBass() from C the row is 0 and root is 5.
    int listrow;
    int root;
    std::vector<int> chord;
};

void PrintTo(const RootStepCase& c, std::ostream* os) {
    *os << c.what;
}

class RootSteps : public WindowTest, public ::testing::WithParamInterface<RootStepCase> {};

// The shift is the new root minus the one in force, taken round the octave of 12. With the bass on
// E, Delete goes from root 5 to 2, a shift of -3, so {1, 5, 8} becomes {10, 2, 5}; Insert at C
// shifts by -4 and gives {9, 1, 4}.
TEST_P(RootSteps, TransposeTheChord) {
    const RootStepCase& c = GetParam();
    Start();
    for (int i = 0; i < c.basssteps; ++i) Logic::NextBass();
    StepRoot(c.direction);
    EXPECT_EQ(SelectedIndex(Form1->ListBox1), c.listrow) << c.what;
    EXPECT_EQ(root, c.root) << c.what;
    EXPECT_EQ(chordset, Notes(c.chord)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, RootSteps,
    ::testing::Values(
        RootStepCase{"Delete from C", 0, Logic::ListDirection::Down, 1, 2, {2, 6, 9}},
        RootStepCase{"Insert at C stays on C", 0, Logic::ListDirection::Up, 0, 1, {1, 5, 8}},
        RootStepCase{
            "Delete after the bass moved to E", 1, Logic::ListDirection::Down, 1, 2, {10, 2, 5}},
        RootStepCase{
            "Insert at C after the bass moved to E", 1, Logic::ListDirection::Up, 0, 1, {9, 1, 4}}),
    Tests::PrintedName());

// From C to A is a shift of +9: 1 becomes 10, 5 becomes 14 and so 2, 8 becomes 17 and so 5.
TEST_F(ListsTest, RootListClickTransposesLikeTheStep) {
    Start();
    ClickItem(Form1->ListBox1, 9); // A
    EXPECT_EQ(root, 10);
    EXPECT_EQ(chordset, Notes({10, 2, 5}));
    EXPECT_EQ(SelectedIndex(Form1->ListBox1), 9);
}

TEST_F(ListsTest, ChordStepAtTheEndRebuildsTheLastChord) {
    Start();
    StepChord(Logic::ListDirection::Down);
    StepChord(Logic::ListDirection::Down);
    ASSERT_EQ(SelectedIndex(Form1->ListBox2), 2); // "7"
    Press(244, 250);                              // a C# clicked above the root changes the chord
    // Without this the last check would prove nothing, as the chord would still be the one the
    // second step built.
    ASSERT_NE(chordset, Notes({1, 5, 8, 11}));
    // Row 2 is the last, so the selection cannot move, yet the step must still build the chord of
    // that row anew.
    StepChord(Logic::ListDirection::Down);
    EXPECT_EQ(SelectedIndex(Form1->ListBox2), 2);
    EXPECT_EQ(chordset, Notes({1, 5, 8, 11}));
    EXPECT_TRUE(chordready);
}

TEST_F(ListsTest, ChordListClickBuildsOverTheRootInForce) {
    Start();
    Logic::NextBass(); // root E, the list still on C
    ClickItem(Form1->ListBox2, 1);
    EXPECT_EQ(SelectedIndex(Form1->ListBox2), 1);
    // Minor is 1, 4, 8 over C; over the root in force, 5, it is 5, 8, 12. Building over the list's
    // row would give {1, 4, 8}.
    EXPECT_EQ(chordset, Notes({5, 8, 12})) << "E minor";
}

TEST_F(ListsTest, TuningStepAtTheStartUndoesRetunedStrings) {
    Start();
    Press(690, 60); // string 2 up to C
    ASSERT_EQ(tuning[2], 1);
    StepTuning(Logic::ListDirection::Up);
    EXPECT_EQ(SelectedIndex(Form1->ListBox4), 0);
    EXPECT_EQ(tuning, kStandardTuning);
    EXPECT_TRUE(SameImage(CanvasRegion(QRect(685, 58, 16, 15)), TextField(685, 58, "B")));
}

TEST_F(ListsTest, NextTuningSearchesTheSameChordAndKeepsTheChordBox) {
    Start();
    const QImage chordbox = CanvasRegion(kChordBox);
    StepTuning(Logic::ListDirection::Down); // Drop D
    EXPECT_EQ(SelectedIndex(Form1->ListBox4), 1);
    EXPECT_EQ(tuning[6], 3);
    EXPECT_EQ(chordset, Notes({1, 5, 8}));
    EXPECT_TRUE(SameImage(CanvasRegion(kChordBox), chordbox));
    EXPECT_TRUE(SameImage(CanvasRegion(QRect(685, 150, 16, 15)), TextField(685, 150, "D")));
    // The board shows exactly the fingering now in fret: nothing of the old one is left.
    for (int s = 1; s <= 6; ++s)
        for (int f = 1; f <= 24; ++f) {
            // Reads one pixel per position, at its dot: fret 3 on string 5 is (98, 134). Open
            // strings hold 0, which no f equals, so they must show no dot.
            const bool dot = Pixel(27 * f + 17, 23 * s + 19) == Gfx::colWindow;
            EXPECT_EQ(dot, fret[s] == f) << "fret " << f << " string " << s;
        }
}

TEST_F(ListsTest, TwoModeSwitchesReturnToCMajor) {
    Start();
    // Each step moves one thing off its start value, so anything a mode switch failed to reset
    // would show below.
    StepRoot(Logic::ListDirection::Down);
    StepChord(Logic::ListDirection::Down);
    StepTuning(Logic::ListDirection::Down);
    Press(690, 60);
    ToggleMode();
    EXPECT_EQ(mode, Mode::Scale);
    StepScale(Logic::ListDirection::Down);
    StepRoot(Logic::ListDirection::Down);
    ToggleMode();
    EXPECT_EQ(mode, Mode::Chord);
    EXPECT_EQ(root, 1);
    EXPECT_EQ(tuning, kStandardTuning);
    EXPECT_EQ(chordset, Notes({1, 5, 8}));
    EXPECT_EQ(fret, kDefaultFingering);
    for (QListWidget* l : {Form1->ListBox1, Form1->ListBox2, Form1->ListBox3, Form1->ListBox4})
        EXPECT_EQ(SelectedIndex(l), 0) << l->objectName().toStdString();
    EXPECT_TRUE(Form1->ListBox2->isEnabled());
    EXPECT_FALSE(Form1->ListBox3->isEnabled());
    EXPECT_TRUE(
        SameImage(CanvasRegion(kScaleBox), DrawnAlone(kScaleBox, [] { Gfx::WriteScaleBox(""); })));
}

TEST_F(ListsTest, DisabledListsTakeNoClicks) {
    Start();
    ClickItem(Form1->ListBox3, 1);
    EXPECT_EQ(SelectedIndex(Form1->ListBox3), 0);
    EXPECT_FALSE(userscale);
    ToggleMode();
    const NoteSet chord = chordset;
    ClickItem(Form1->ListBox2, 1);
    EXPECT_EQ(SelectedIndex(Form1->ListBox2), 0);
    EXPECT_EQ(chordset, chord);
    // The same click now works, which shows that the earlier one was refused by the disabled list
    // and did not just miss the row.
    ClickItem(Form1->ListBox3, 1); // enabled now
    EXPECT_EQ(SelectedIndex(Form1->ListBox3), 1);
}

TEST_F(ListsTest, HomeAndEndMoveOnlyTheListOfTheMode) {
    Start();
    StepChord(Logic::ListDirection::Down);
    EXPECT_EQ(SelectedIndex(Form1->ListBox3), 0);
    ToggleMode();
    StepScale(Logic::ListDirection::Down);
    EXPECT_EQ(SelectedIndex(Form1->ListBox3), 1);
    // ListBox2 stood on row 1 before the switch, so this also relies on ToggleMode() taking it
    // back to the start.
    EXPECT_EQ(SelectedIndex(Form1->ListBox2), 0);
}

TEST_F(ListsTest, ListClicksHandTheFocusToListBox5) {
    Start();
    AboutBox->hide();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    ClickItem(Form1->ListBox2, 1);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), Form1->ListBox5);
    ClickItem(Form1->ListBox4, 1);
    Settle();
    EXPECT_EQ(QApplication::focusWidget(), Form1->ListBox5);
}

TEST_F(ListsTest, SettingASelectionFromTheProgramRunsNoHandler) {
    Start();
    const NoteSet chord = chordset;
    SelectIndex(Form1->ListBox2, 2);
    // setCurrentRow() emits currentRowChanged, so a handler tied to that signal would run here and
    // set root to 6.
    Form1->ListBox1->setCurrentRow(5);
    EXPECT_EQ(chordset, chord);
    EXPECT_EQ(root, 1);
}

TEST_F(ListsTest, AUserScaleIsRecognisedButAProperSubsetIsNot) {
    Start();
    ToggleMode();
    // The white keys pressed below lie 27 pixels apart, and 13 reaches the middle of one: x runs
    // from 232 for C to 394 for B.
    const int whitekeys = 7;
    Press(400, 320, Qt::RightButton); // all keys dark: the user scale is the root alone
    // C major from key 13 up: the white keys of the second octave.
    for (int i = 0; i < whitekeys; ++i) Press(219 + 27 * i + 13, 320);
    EXPECT_TRUE(userscale);
    EXPECT_TRUE(SameImage(CanvasRegion(kScaleBox),
                          DrawnAlone(kScaleBox, [] { Gfx::WriteScaleBox("C Major"); })));
    // Take B away: C D E F G A is no listed scale, so the slot's own name shows.
    Press(219 + 27 * 6 + 13, 320);
    EXPECT_TRUE(SameImage(CanvasRegion(kScaleBox),
                          DrawnAlone(kScaleBox, [] { Gfx::WriteScaleBox("C User"); })));
}

TEST_F(ListsTest, ScaleModeRepeatsFretsOneToTwelveOnThirteenToTwentyFour) {
    Start();
    ToggleMode();
    StepRoot(Logic::ListDirection::Down);
    StepTuning(Logic::ListDirection::Down);
    // 324 is 12 frets of 27 pixels and 138 is 6 strings of 23, so the two regions cover the same
    // strings twelve frets apart.
    const QImage low = CanvasRegion(QRect(31, 31, 323, 138));
    const QImage high = CanvasRegion(QRect(31 + 324, 31, 323, 138));
    EXPECT_TRUE(SameImage(high, low));
    int dots = 0;
    for (int s = 1; s <= 6; ++s)
        for (int f = 1; f <= 24; ++f) dots += Pixel(27 * f + 17, 23 * s + 19) == Gfx::colWindow;
    // Two empty boards would also be equal, so there must be dots; each in frets 1 to 12 has a
    // twin, which makes the count even.
    EXPECT_GT(dots, 0);
    EXPECT_EQ(dots % 2, 0);
}

// The one scale in this library is the User entry, which gets no row, so the scale steps run on an
// empty list. The steps after them and the switch back show that the program goes on from there.
TEST_F(ListsTest, ALibraryWithOneScaleEntryHasAnEmptyScaleList) {
    Start("Library\r\n^Major,1,5,8,1,5,8\r\n~User,1,1,1,1,1,1,1,1,1,1,1,1\r\n%Standard,5,10,3,8,12,"
          "5\r\n");
    EXPECT_EQ(Form1->ListBox3->count(), 0);
    ToggleMode();
    EXPECT_EQ(mode, Mode::Scale);
    StepScale(Logic::ListDirection::Down);
    StepScale(Logic::ListDirection::Up);
    StepRoot(Logic::ListDirection::Down);
    StepTuning(Logic::ListDirection::Down);
    ToggleMode();
    EXPECT_EQ(mode, Mode::Chord);
}
