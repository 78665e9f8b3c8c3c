// SPDX-License-Identifier: GPL-3.0-or-later
// The key preview: every key for the main window reaches the key map once,
// before the control that has the focus.
#include "model/globals.h"
#include "tests/ui/form1_fixture.h"
#include "ui/aboutbox.h"
#include "ui/canvasview.h"
#include "ui/lists.h"
#include "ui/windows.h"

#include <QTest>

class KeyPreviewTest : public WindowTest {
  protected:
    void Activate() {
        AboutBox->hide();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
};

TEST_F(KeyPreviewTest, EachKeyReachesTheKeyMapOnce) {
    Start();
    Activate();
    Form1->ListBox5->setFocus();
    // F switches the filter: seen twice, it would switch it back.
    QTest::keyClick(Form1->ListBox5, Qt::Key_F);
    EXPECT_EQ(Form1->windowTitle(), "Sorvanto 32 - filter ON");
    // A key the surface does not take travels up to the window itself: still one switch.
    QTest::keyClick(Form1->view(), Qt::Key_F);
    EXPECT_EQ(Form1->windowTitle(), "Sorvanto 32");
    QTest::keyClick(Form1, Qt::Key_F);
    EXPECT_EQ(Form1->windowTitle(), "Sorvanto 32 - filter ON");
    // A held key repeats without a release between the presses.
    QTest::keyPress(Form1->ListBox5, Qt::Key_F);
    QTest::keyPress(Form1->view(), Qt::Key_F);
    QTest::keyRelease(Form1->view(), Qt::Key_F);
    EXPECT_EQ(Form1->windowTitle(), "Sorvanto 32 - filter ON");
}

TEST_F(KeyPreviewTest, AListThatKeptTheFocusDoesNotAlsoMove) {
    Start();
    Activate();
    Form1->ListBox2->setFocus();
    QTest::keyClick(Form1->ListBox2, Qt::Key_End);
    EXPECT_EQ(SelectedIndex(Form1->ListBox2), 1)
        << "one chord down, not the list's own jump to its end";
    EXPECT_EQ(Globals::chordset, NoteSet::FromMask((1 << 1) | (1 << 4) | (1 << 8)));
}

TEST_F(KeyPreviewTest, KeysOfOtherWindowsAreNotTheMainWindowsKeys) {
    Start();
    QTest::keyClick(AboutBox, Qt::Key_F);
    EXPECT_EQ(Form1->windowTitle(), "Sorvanto 32");
    EXPECT_FALSE(Globals::filteron);
}
