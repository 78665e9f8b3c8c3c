// SPDX-License-Identifier: GPL-3.0-or-later
// Resting the mouse on the Chord or Inversion box shows how a chord book
// reads the chord; the boxes themselves keep the program's own names.
#include "model/globals.h"
#include "tests/ui/form1_fixture.h"
#include "ui/canvasview.h"
#include "ui/lists.h"
#include "ui/windows.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

CanvasView* View() {
    return Form1->view();
}

// Sends the tooltip request the window system sends when the mouse rests at (x, y).
QString TooltipAt(int x, int y) {
    QToolTip::hideText();
    QApplication::processEvents();
    CanvasView* view = View();
    QHelpEvent help(QEvent::ToolTip, QPoint(x, y), view->mapToGlobal(QPoint(x, y)));
    QApplication::sendEvent(view, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class ReadingsTooltipTest : public WindowTest {};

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
