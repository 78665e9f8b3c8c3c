// SPDX-License-Identifier: GPL-3.0-or-later
// Repainting the main window from the program state.
#include "canvas/canvas.h"
#include "gfx/gfx.h"
#include "logic/search.h"
#include "model/globals.h"
#include "tests/ui/form1_fixture.h"
#include "ui/canvasview.h"
#include "ui/lists.h"
#include "ui/windows.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QWindow>

using namespace Globals;

namespace {

const QRect kWhole(0, 0, 708, 536);
// Everything but the three name boxes.
const QRect kBoardAndKeys(0, 0, 708, 345);

} // namespace

class PaintTest : public WindowTest {};

TEST_F(PaintTest, FirstPaintShowsTheBoardLabelsAndTuningNames) {
    Start();
    EXPECT_EQ(Pixel(30, 100), Gfx::colOutline) << "nut";
    EXPECT_EQ(Pixel(40, 42), Gfx::colWhite) << "string 1";
    const QRect root(33, 358, 40, 12);
    EXPECT_TRUE(
        SameImage(CanvasRegion(root), DrawnAlone(root, [] { Gfx::WriteLabel(33, 358, "Root"); })));
    const char* names[] = {"", "E", "B", "G", "D", "A", "E"};
    for (int s = 1; s <= 6; ++s)
        EXPECT_TRUE(SameImage(CanvasRegion(QRect(685, 23 * s + 12, 16, 15)),
                              TextField(685, 23 * s + 12, names[s])))
            << "string " << s;
    // x32010: open strings 1 and 3 named left of the nut, string 6 muted.
    EXPECT_TRUE(SameImage(CanvasRegion(QRect(7, 35, 16, 15)), TextField(7, 35, "E")));
    EXPECT_TRUE(SameImage(CanvasRegion(QRect(7, 150, 16, 15)), TextField(7, 150, "  ")));
    EXPECT_EQ(Pixel(27 * 3 + 17, 23 * 5 + 19), Gfx::colWindow) << "dot at fret 3 of string 5";
}

TEST_F(PaintTest, RepaintInChordModeRedrawsTheSamePicture) {
    Start();
    Logic::NextPosition(); // a fingering with a dot high on the neck
    Logic::NextPosition();
    Press(100 + 27 * 10, 150); // and one more stopped string
    const QImage before = CanvasRegion(kWhole);
    Form1->FormPaint();
    EXPECT_TRUE(SameImage(CanvasRegion(kWhole), before));
}

TEST_F(PaintTest, RepaintKeepsLitKeysButNamesTheDotsChord) {
    Start();
    Press(640, 250, Qt::RightButton);
    Press(31, 320);  // C
    Press(85, 320);  // E
    Press(139, 320); // G#: the keys now hold an augmented chord
    const QImage before = CanvasRegion(kBoardAndKeys);
    Form1->FormPaint();
    EXPECT_TRUE(SameImage(CanvasRegion(kBoardAndKeys), before));
    EXPECT_EQ(chordset, NoteSet::FromMask((1 << 1) | (1 << 5) | (1 << 8)))
        << "the chord of the dots, x32010";
    EXPECT_EQ(root, 1);
}

TEST_F(PaintTest, RepaintWithEveryStringMutedKeepsTheRoot) {
    Start();
    StepRoot(Logic::ListDirection::Down); // C# major, root C#
    for (int s = 1; s <= 6; ++s)
        if (fret[s] == 0) Press(10, 23 * s + 12);
    Press(100, 100, Qt::RightButton); // right button clears the board
    ASSERT_EQ(fret, (std::array<int, 7>{0, -1, -1, -1, -1, -1, -1}));
    root = 2;
    Form1->FormPaint();
    EXPECT_TRUE(chordset.empty());
    EXPECT_EQ(root, 2);
}

TEST_F(PaintTest, RepaintInScaleModeRedrawsTheSamePicture) {
    Start();
    ToggleMode();
    StepRoot(Logic::ListDirection::Down);
    const QImage before = CanvasRegion(kWhole);
    Form1->FormPaint();
    EXPECT_TRUE(SameImage(CanvasRegion(kWhole), before));
}

TEST_F(PaintTest, RestoringFromMinimisedRebuildsThePicture) {
    Start();
    const QImage before = CanvasRegion(kWhole);
    Form1->canvas().brush = Gfx::colLit;
    Form1->canvas().pen = Gfx::colLit;
    // Stands for a picture the window system lost: the board and the keyboard.
    Form1->canvas().Rectangle(30, 30, 679, 170);
    Form1->canvas().Rectangle(30, 200, 679, 340);
    Form1->showMinimized();
    Settle();
    Form1->showNormal();
    Settle();
    EXPECT_TRUE(SameImage(CanvasRegion(kWhole), before));
}

TEST_F(PaintTest, UncoveringTheWindowNamesTheDotsChordAgain) {
    Start();
    const QImage boxes = CanvasRegion(QRect(408, 370, 271, 84));
    Press(640, 250, Qt::RightButton); // the keyboard cleared: both boxes read None
    ASSERT_FALSE(SameImage(CanvasRegion(QRect(408, 370, 271, 84)), boxes));
    // The window system's word that the window was uncovered.
    QExposeEvent uncovered(QRegion(0, 0, 708, 536));
    QCoreApplication::sendEvent(Form1->windowHandle(), &uncovered);
    Settle();
    EXPECT_TRUE(SameImage(CanvasRegion(QRect(408, 370, 271, 84)), boxes)) << "C from x32010";
    EXPECT_EQ(chordset, NoteSet::FromMask((1 << 1) | (1 << 5) | (1 << 8)));
}

TEST_F(PaintTest, TheCanvasIsDrawnAtTheScreensResolutionAndShownOneToOne) {
    Start();
    const qreal dpr = Form1->devicePixelRatioF();
    EXPECT_EQ(Form1->canvas().Scale(), dpr);
    EXPECT_EQ(Form1->canvas().image().size(), QSize(qRound(708 * dpr), qRound(536 * dpr)));
    // The board and the keyboard (no list lies over them) as the window shows them.
    const QRect area(0, 0, 708, 340);
    const QImage shown = Form1->view()->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(SameImage(shown, CanvasRegion(area)));
}

TEST_F(PaintTest, APictureOfAnotherScaleIsDrawnAgainAtTheWindowsScale) {
    Start();
    const QImage before = CanvasRegion(kWhole);
    // As if the window had just come from a screen of another device pixel ratio.
    Form1->canvas().SetScale(Form1->canvas().Scale() + 1);
    QExposeEvent uncovered(QRegion(0, 0, 708, 536));
    QCoreApplication::sendEvent(Form1->windowHandle(), &uncovered);
    Settle();
    EXPECT_EQ(Form1->canvas().Scale(), Form1->devicePixelRatioF());
    EXPECT_TRUE(SameImage(CanvasRegion(kWhole), before));
}
