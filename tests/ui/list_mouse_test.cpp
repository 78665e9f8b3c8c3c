// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse on the selection lists, with events sent through the window as
// the window system sends them. Whatever the mouse did, the list's highlight
// is the entry the program applied, so the step that follows starts from it.
#include "model/globals.h"
#include "model/notes.h"
#include "tests/common/case_name.h"
#include "tests/ui/form1_fixture.h"
#include "ui/aboutbox.h"
#include "ui/lists.h"
#include "ui/windows.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <ostream>
#include <utility>
#include <vector>

using namespace Globals;

namespace {

// Rows of the Root list and of the small library's Basic Chords list.
constexpr int kC = 0, kCSharp = 1, kDSharp = 3, kE = 4, kF = 5, kA = 9, kASharp = 10;
// Rows count from 0 while roots and chord types count from 1, so row kDSharp (3) is root 4 and row
// kMajor (0) is chords[1].
constexpr int kMajor = 0, kMinor = 1, kSeventh = 2;

enum class Which { Root, Chords };

QListWidget* List(Which which) {
    return which == Which::Root ? Form1->ListBox1 : Form1->ListBox2;
}

// Spells a chord type (from 1) over a root by moving each of its six notes with NoteOfInterval.
// The result is a set, so repeated notes fall together: 1,5,8,1,5,8 over root 5 gives {5, 9, 12}.
NoteSet ChordOver(int type, int over) {
    NoteSet s;
    for (int k = 1; k <= 6; ++k) s.add(Notes::NoteOfInterval(chords[type].notes[k], over));
    return s;
}

// The row the program state stands for: the root, or the chord type that
// built the chord over it; -1 when it matches none.
int StateRow(Which which) {
    // The root alone is not enough: the chord must also be the major one over it, so a root
    // changed without its chord reads as -1. Root 5 holding {5, 9, 12} is row 4.
    if (which == Which::Root) return chordset == ChordOver(kMajor + 1, root) ? root - 1 : -1;
    for (int c = 1; c <= chordcount; ++c)
        if (chordset == ChordOver(c, root)) return c - 1;
    return -1;
}

// One thing the mouse does: at a row of the list, or right of it on the
// board's surface (row kBeside).
constexpr int kBeside = -1;
struct MouseStep {
    QTest::MouseAction action;
    int row;
    Qt::MouseButton button = Qt::LeftButton;
};

// A gesture and its two expected results. The key pressed afterwards shows whether the next step
// really starts from the held row, which the highlight alone would not prove.
struct MouseCase {
    const char* what;
    Which list;
    std::vector<MouseStep> steps;
    int held;     // the row highlighted and applied afterwards
    Qt::Key key;  // the step key pressed then
    int afterkey; // where that step leads
};

void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << c.what;
}

std::vector<MouseStep> Click(int row, Qt::MouseButton button) {
    return {{QTest::MousePress, row, button}, {QTest::MouseRelease, row, button}};
}

// Serves TEST_P and TEST_F alike; only TEST_P bodies may call GetParam(), as a TEST_F has no
// parameter to give.
class ListMouse : public WindowTest, public ::testing::WithParamInterface<MouseCase> {
  protected:
    // The main window active, the focus where the program keeps it.
    void StartActive() {
        Start();
        AboutBox->hide();
        Form1->activateWindow();
        // QApplication::focusWidget() is null unless a window of the program is active, so the
        // focus checks and the key presses depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        Form1->ListBox5->setFocus(); // as the last list operation left it
        Settle();
        ASSERT_EQ(QApplication::focusWidget(), Form1->ListBox5);
    }

    static void Do(QListWidget* list, const MouseStep& step) {
        // Points are in the viewport's own coordinates. kBeside lies 30 pixels past its right edge
        // and is handled first, since -1 names no item.
        const QPoint at = step.row == kBeside ? QPoint(list->viewport()->width() + 30, 40)
                                              : ItemPoint(list, step.row);
        WindowMouse(step.action, list->viewport(), at, step.button);
    }
};

} // namespace

// Compares highlight and program state with the same row twice, after the gesture and after a step
// key. For the drag from C# to E, both are row 4 (root 5) on release and row 5 after Delete.
TEST_P(ListMouse, LeavesTheHighlightOnTheAppliedEntry) {
    const MouseCase& c = GetParam();
    StartActive();
    QListWidget* list = List(c.list);
    for (const MouseStep& step : c.steps) Do(list, step);
    Settle();
    EXPECT_EQ(SelectedIndex(list), c.held) << c.what;
    EXPECT_EQ(StateRow(c.list), c.held) << c.what;
    EXPECT_EQ(QApplication::focusWidget(), Form1->ListBox5) << c.what;

    QTest::keyClick(QApplication::focusWidget(), c.key);
    EXPECT_EQ(SelectedIndex(list), c.afterkey) << c.what;
    EXPECT_EQ(StateRow(c.list), c.afterkey) << c.what;
}

// Delete and Insert step the root down and up its list, End and Home the chord. Where the button
// must pick nothing, held stays kC, the row at start. The drag out of the list keeps D#, the last
// row it crossed, so Insert leads to row 2.
INSTANTIATE_TEST_SUITE_P(
    Gestures, ListMouse,
    ::testing::Values(MouseCase{"right press on D#", Which::Root, Click(kDSharp, Qt::RightButton),
                                kC, Qt::Key_Delete, kCSharp},
                      MouseCase{"middle press on D#", Which::Root, Click(kDSharp, Qt::MiddleButton),
                                kC, Qt::Key_Delete, kCSharp},
                      MouseCase{"right press on the partly shown row", Which::Root,
                                Click(kA, Qt::RightButton), kC, Qt::Key_Delete, kCSharp},
                      MouseCase{"left click on the partly shown row", Which::Root,
                                Click(kA, Qt::LeftButton), kA, Qt::Key_Delete, kASharp},
                      MouseCase{"drag from C# down to E",
                                Which::Root,
                                {{QTest::MousePress, kCSharp},
                                 {QTest::MouseMove, kDSharp},
                                 {QTest::MouseMove, kE},
                                 {QTest::MouseRelease, kE}},
                                kE,
                                Qt::Key_Delete,
                                kF},
                      MouseCase{"drag from Major over 7 back to Minor",
                                Which::Chords,
                                {{QTest::MousePress, kMajor},
                                 {QTest::MouseMove, kSeventh},
                                 {QTest::MouseMove, kMinor},
                                 {QTest::MouseRelease, kMinor}},
                                kMinor,
                                Qt::Key_End,
                                kSeventh},
                      MouseCase{"drag from E out of the list",
                                Which::Root,
                                {{QTest::MousePress, kE},
                                 {QTest::MouseMove, kDSharp},
                                 {QTest::MouseMove, kBeside},
                                 {QTest::MouseRelease, kBeside}},
                                kDSharp,
                                Qt::Key_Insert,
                                kDSharp - 1},
                      MouseCase{"right press during a left drag",
                                Which::Chords,
                                {{QTest::MousePress, kMajor},
                                 {QTest::MouseMove, kSeventh},
                                 {QTest::MousePress, kSeventh, Qt::RightButton},
                                 {QTest::MouseRelease, kSeventh, Qt::RightButton},
                                 {QTest::MouseRelease, kSeventh}},
                                kSeventh,
                                Qt::Key_Home,
                                kMinor}),
    Tests::PrintedName());

TEST_F(ListMouse, OtherButtonsLeaveTheFocusAndTheScrollAlone) {
    StartActive();
    QListWidget* list = Form1->ListBox1;
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible()) << "twelve roots need a scroll bar";
    // The points are worked out once, for the list scrolled to the top; they stay right between
    // rounds because each round checks that the bar is still at 0.
    const struct {
        const char* where;
        const QWidget* widget;
        QPoint at;
    } places[] = {{"the partly shown row", list->viewport(), ItemPoint(list, kA)},
                  {"low on the scroll bar", bar, QPoint(bar->width() / 2, bar->height() - 20)}};
    // A menu would hold the press in its own event loop: close it, and say so.
    bool menu = false;
    // Timers go on firing inside a menu's own event loop, so this one can close the popup and let
    // the blocked press return. It is declared after menu, and so destroyed before the flag its
    // slot writes to.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menu = true;
            popup->close();
        }
    });
    closer.start(50);
    for (const auto& place : places)
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            SCOPED_TRACE(place.where);
            SCOPED_TRACE(button == Qt::RightButton ? "right" : "middle");
            WindowMouse(QTest::MousePress, place.widget, place.at, button);
            // Checked before the release as well, because a focus taken by the press and handed
            // back by the release would go unseen afterwards.
            EXPECT_EQ(QApplication::focusWidget(), Form1->ListBox5) << "while the button is down";
            WindowMouse(QTest::MouseRelease, place.widget, place.at, button);
            Settle();
            EXPECT_EQ(QApplication::focusWidget(), Form1->ListBox5);
            EXPECT_EQ(bar->value(), 0);
            EXPECT_EQ(SelectedIndex(list), kC);
            // exchange() reads the flag and clears it, so a menu is charged only to the place and
            // button that opened it.
            EXPECT_FALSE(std::exchange(menu, false)) << "a menu came up";
        }
}

TEST_F(ListMouse, ThePickedPartlyShownRowComesIntoView) {
    StartActive();
    QListWidget* list = Form1->ListBox1;
    ClickItem(list, kA);
    // contains() holds only when the whole row rectangle lies inside the viewport, so this fails
    // if the list does not scroll to the clicked row.
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(kA))));
}

TEST_F(ListMouse, TheHighlightFollowsTheDragAndTheStateWaitsForTheRelease) {
    StartActive();
    QListWidget* list = Form1->ListBox1;
    Do(list, {QTest::MousePress, kCSharp});
    Do(list, {QTest::MouseMove, kE});
    EXPECT_EQ(SelectedIndex(list), kE);
    // The highlight is already on row 4 here while root is still the 1 from start-up; the release
    // turns row 4 into root 5.
    EXPECT_EQ(root, 1) << "nothing applied while the button is down";
    Do(list, {QTest::MouseRelease, kE});
    EXPECT_EQ(root, 5);
}

TEST_F(ListMouse, APressBelowTheLastItemPicksNothing) {
    StartActive();
    QListWidget* list = Form1->ListBox2; // three chords, room below them
    const QPoint below(20, list->viewport()->height() - 5);
    // Guards the point itself: with taller rows it could fall on an item, and the press would then
    // rightly pick it.
    ASSERT_EQ(list->itemAt(below), nullptr);
    WindowMouse(QTest::MousePress, list->viewport(), below);
    WindowMouse(QTest::MouseRelease, list->viewport(), below);
    EXPECT_EQ(SelectedIndex(list), kMajor);
    EXPECT_EQ(StateRow(Which::Chords), kMajor);
}

TEST_F(ListMouse, ADisabledListTakesNoPress) {
    StartActive();
    QListWidget* list = Form1->ListBox3; // the scale list, off in chord mode
    ClickItem(list, 1);
    EXPECT_EQ(SelectedIndex(list), 0);
    EXPECT_EQ(QApplication::focusWidget(), Form1->ListBox5);
}
