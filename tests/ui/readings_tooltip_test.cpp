// SPDX-License-Identifier: GPL-3.0-or-later
// Resting the mouse on the Chord or Inversion box shows how a chord book
// reads the chord; the boxes themselves keep the program's own names.
#include "gfx/gfx.h"
#include "model/globals.h"
#include "tests/ui/form1_fixture.h"
#include "ui/aboutbox.h"
#include "ui/canvasview.h"
#include "ui/lists.h"
#include "ui/windows.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QWindow>

using namespace Globals;

namespace {

const QRect kWhole(0, 0, 708, 536);
const QRect kChordBox(408, 370, 271, 31);

CanvasView* View() {
    return Form1->view();
}

// What the window shows on the screen, its lists and the tip included.
QImage OnScreen() {
    return View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Any window but the main one on the screen.
bool AnotherWindowShown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != Form1 && w->isVisible()) return true;
    return false;
}

} // namespace

class ReadingsTooltipTest : public WindowTest {
  protected:
    // Sends the tooltip request the window system sends when the mouse
    // rests at (x, y) and returns what the window shows for it.
    static QString TooltipAt(int x, int y) {
        View()->tip()->Dismiss();
        QHelpEvent help(QEvent::ToolTip, QPoint(x, y), View()->mapToGlobal(QPoint(x, y)));
        QApplication::sendEvent(View(), &help);
        Settle();
        return View()->tip()->isVisible() ? View()->tip()->text() : QString();
    }
};

TEST_F(ReadingsTooltipTest, BothBoxesShowTheReadingsOfTheChordOverItsBass) {
    Start();
    // The first paint brought up x32010, C major over C.
    const QImage before = View()->canvas().image().copy();
    const QString chord = TooltipAt(500, 385);
    const QString inversion = TooltipAt(500, 440);
    EXPECT_TRUE(chord.startsWith("C: major triad")) << chord.toStdString();
    EXPECT_EQ(inversion, chord);
    EXPECT_LE(chord.count('\n'), 2); // at most three readings
    EXPECT_TRUE(SameImage(View()->canvas().image(), before));
}

TEST_F(ReadingsTooltipTest, ASlashChordTheBoxesCannotNameIsReadAsOne) {
    Start();
    // Pressing the low E string at fret 3 turns x32010 into 332010: C major
    // with G in the bass, which the boxes read from G.
    Press(90, 150);
    Settle();
    ASSERT_EQ(Globals::fret[6], 3);
    ASSERT_EQ(Globals::root, 8);
    const QString tip = TooltipAt(420, 380);
    EXPECT_TRUE(tip.startsWith("C/G")) << tip.toStdString();
}

TEST_F(ReadingsTooltipTest, NothingOutsideTheBoxesOrInScaleMode) {
    Start();
    EXPECT_TRUE(TooltipAt(300, 100).isEmpty()); // the fretboard
    EXPECT_TRUE(TooltipAt(500, 480).isEmpty()); // the Scale box
    ToggleMode();
    EXPECT_TRUE(TooltipAt(500, 385).isEmpty());
}

TEST_F(ReadingsTooltipTest, ShowingAndHidingTheReadingsLeavesAChordFromTheKeysAlone) {
    Start();
    AboutBox->hide();
    Settle();
    Press(640, 250, Qt::RightButton);
    Press(85, 320);  // E
    Press(139, 320); // G
    Press(206, 320); // B: the keys hold E minor, the dots still C major
    Settle();
    ASSERT_EQ(chordset, NoteSet::FromMask((1 << 5) | (1 << 8) | (1 << 12)));
    const NoteSet entered = chordset;
    const QImage canvas = CanvasRegion(kWhole);
    const QImage screen = OnScreen();
    ASSERT_FALSE(
        SameImage(CanvasRegion(kChordBox), DrawnAlone(kChordBox, [] { Gfx::WriteChordBox("C"); })))
        << "the Chord box should name the keys' chord, not the dots'";

    const QString tip = TooltipAt(500, 385);
    ASSERT_FALSE(tip.isEmpty());
    EXPECT_EQ(View()->tip()->window(), Form1) << "drawn inside the main window";
    EXPECT_FALSE(AnotherWindowShown());
    EXPECT_FALSE(SameImage(OnScreen(), screen)) << "the readings show over the canvas";
    EXPECT_TRUE(SameImage(CanvasRegion(kWhole), canvas)) << "but are not drawn into it";

    // The pointer moves on, off the box, as a user's does.
    QWindow* window = Form1->windowHandle();
    QTest::mouseMove(window, window->mapFromGlobal(View()->mapToGlobal(QPoint(500, 520))));
    Settle();
    EXPECT_FALSE(View()->tip()->isVisible());
    EXPECT_EQ(chordset, entered);
    EXPECT_TRUE(SameImage(CanvasRegion(kWhole), canvas));
    EXPECT_TRUE(SameImage(OnScreen(), screen)) << "the pixels under the readings are back";
}

TEST_F(ReadingsTooltipTest, AKeyOrAPressPutsTheReadingsAway) {
    Start();
    ASSERT_FALSE(TooltipAt(500, 385).isEmpty());
    QTest::keyClick(Form1->ListBox5, Qt::Key_Shift);
    EXPECT_FALSE(View()->tip()->isVisible());
    ASSERT_FALSE(TooltipAt(500, 385).isEmpty());
    Press(500, 385);
    EXPECT_FALSE(View()->tip()->isVisible());
}

TEST_F(ReadingsTooltipTest, TheReadingsStayInsideTheWindow) {
    Start();
    ASSERT_FALSE(TooltipAt(677, 452).isEmpty()); // the far corner of the Inversion box
    EXPECT_TRUE(View()->rect().contains(View()->tip()->geometry()));
}
