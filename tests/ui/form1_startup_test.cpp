// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's start-up, layout and shutdown.
#include "gfx/gfx.h"
#include "model/chordfile.h"
#include "model/globals.h"
#include "sound/midas.h"
#include "tests/ui/form1_fixture.h"
#include "ui/aboutbox.h"
#include "ui/canvasview.h"
#include "ui/datafolder.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/startup.h"
#include "ui/windows.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Globals;

// Most tests call Start() themselves, because some must first prepare the library file or the
// working folder. The fixture records instead of acting: messages holds the texts of message
// boxes, exits and ends the codes with which the program would have stopped.
class StartupTest : public WindowTest {};

TEST_F(StartupTest, MainWindowHasItsFixedFrame) {
    Start();
    EXPECT_EQ(Form1->windowTitle(), "Sorvanto 32");
    EXPECT_EQ(Form1Widget, static_cast<QWidget*>(Form1));
    EXPECT_EQ(Form1->centralWidget()->size(), QSize(708, 536));
    // The surface begins right under the menu bar, so its own coordinates start at 0 there
    // whatever the bar's height.
    EXPECT_EQ(Form1->centralWidget()->geometry().top(), Form1->menuBar()->height());
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize()) << "the window must not be resizable";
    EXPECT_EQ(Form1->size().width(), 708);
    // Two pixels of slack allow for the rounding of centres when a size is odd.
    const QPoint centre = Form1->screen()->availableGeometry().center();
    EXPECT_LE((Form1->frameGeometry().center() - centre).manhattanLength(), 2)
        << "centred on the screen";

    const Qt::WindowFlags flags = Form1->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // rgb() carries alpha in its top byte, and the Gfx colours have none, so the byte is masked
    // off before comparing.
    EXPECT_EQ(Form1->palette().color(QPalette::Window).rgb() & 0xFFFFFF, Gfx::colWindow);

    QStringList menu;
    for (QAction* a : Form1->menuBar()->actions()) {
        menu << a->text();
        EXPECT_EQ(a->menu(), nullptr) << "no submenus";
    }
    EXPECT_EQ(menu, QStringList({"Mode", "About", "Help"}));
    // The interval is set at start-up, but the timer stays idle until a strum starts it. Qt's
    // default coarse timers may be off by 5 percent, hence the precise type.
    EXPECT_EQ(Form1->Timer1->interval(), 25);
    EXPECT_EQ(Form1->Timer1->timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(Form1->Timer1->isActive());
}

// ListBox5 has zero width and no items: it cannot be seen but can still hold the keyboard focus.
// The other four are 137 pixels high, room for nine rows of 15.
TEST_F(StartupTest, ListBoxesSitAtTheirPlacesInTheBoardLook) {
    Start();
    struct Case {
        QListWidget* list;
        QRect rect;
    } cases[] = {
        {Form1->ListBox1, {30, 370, 41, 137}},  {Form1->ListBox2, {84, 370, 95, 137}},
        {Form1->ListBox3, {192, 370, 95, 137}}, {Form1->ListBox4, {300, 370, 95, 137}},
        {Form1->ListBox5, {15, 370, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list->objectName().toStdString());
        EXPECT_EQ(c.list->parentWidget(), Form1->centralWidget());
        EXPECT_EQ(c.list->geometry(), c.rect);
        EXPECT_EQ(c.list->palette().color(QPalette::Base).rgb() & 0xFFFFFF, Gfx::colBoard);
        EXPECT_EQ(c.list->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(c.list->focusPolicy(), Qt::ClickFocus);
        EXPECT_EQ(c.list->selectionMode(), QAbstractItemView::SingleSelection);
        const QFontMetrics fm(c.list->font());
        EXPECT_EQ(fm.height(), 15);
        EXPECT_EQ(fm.horizontalAdvance('W'), 8);
        // Only a filled list has a row 0 to measure, and ListBox5 is empty.
        if (c.list->count() > 0) {
            EXPECT_EQ(c.list->sizeHintForRow(0), 15);
        }
    }
    for (QListWidget* l : {Form1->ListBox1, Form1->ListBox2, Form1->ListBox3, Form1->ListBox4})
        EXPECT_EQ(l->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(Form1->ListBox5->count(), 0);
}

TEST_F(StartupTest, TabNeverReachesAList) {
    Start();
    Form1->activateWindow();
    Form1->ListBox5->setFocus();
    for (int i = 0; i < 6; ++i) {
        // Each Tab goes to the widget that has the focus now, so the presses walk along the chain.
        // Without a focus widget the window itself gets the key.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Form1,
                        Qt::Key_Tab);
        for (QListWidget* l : {Form1->ListBox1, Form1->ListBox2, Form1->ListBox3, Form1->ListBox4})
            EXPECT_FALSE(l->hasFocus()) << l->objectName().toStdString();
    }
}

TEST_F(StartupTest, ListsMirrorTheLibraryWithFirstItemsSelected) {
    Start();
    EXPECT_EQ(Items(Form1->ListBox1),
              QStringList({"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"}));
    EXPECT_EQ(Items(Form1->ListBox2), QStringList({"Major", "Minor", "7"}));
    // The file's first scale entry is the user scale slot and is not listed.
    EXPECT_EQ(Items(Form1->ListBox3), QStringList({"Major", "Minor pent."}));
    EXPECT_EQ(Items(Form1->ListBox4), QStringList({"Standard", "Drop D"}));
    for (QListWidget* l : {Form1->ListBox1, Form1->ListBox2, Form1->ListBox3, Form1->ListBox4}) {
        ASSERT_EQ(l->selectedItems().size(), 1) << l->objectName().toStdString();
        EXPECT_EQ(l->row(l->selectedItems().first()), 0);
    }
    EXPECT_TRUE(Form1->ListBox1->isEnabled());
    EXPECT_TRUE(Form1->ListBox2->isEnabled());
    EXPECT_FALSE(Form1->ListBox3->isEnabled());
    EXPECT_TRUE(Form1->ListBox4->isEnabled());
    // hasFocus() is false in a window that is not active, so the focus is demanded only when the
    // window system has activated this one.
    EXPECT_TRUE(Form1->ListBox5->hasFocus() || !Form1->isActiveWindow());
}

// The literal is split after \xBA because a hex escape swallows all hex digits that follow, and
// the 7 would become part of it. Byte 0xBA in the file must reach the list as U+00BA.
TEST_F(StartupTest, NamesInCodePage1252ReachTheListsAsUnicode) {
    Start("Library\r\n^Dim\xBA"
          "7,1,4,7,10,1,4\r\n~User,1,1,1,1,1,1,1,1,1,1,1,1\r\n~Major,1,3,5,6,8,10,12,1,1,1,1,1\r\n"
          "%Standard,5,10,3,8,12,5\r\n");
    ASSERT_EQ(Form1->ListBox2->count(), 1);
    EXPECT_EQ(Form1->ListBox2->item(0)->text(), QString::fromUtf8("Dim\u00BA7"));
}

// Runs in two rounds. First the main window is built alone, to show that its show handler needs no
// other window; then, from cleared globals, all windows are created, and firstpaint must stay set
// until Settle() lets the event loop run.
TEST_F(StartupTest, WindowsAreCreatedInOrderAndTheFirstPaintWaitsForTheLoop) {
    std::ofstream(dir + "/chords.cfg", std::ios::binary) << kSmallLibrary;
    // The main window alone: its show handler has run by the time it exists.
    new TForm1();
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(Form1->ListBox1->count(), 12);
    EXPECT_EQ(AboutBox, nullptr);
    DestroyWindows();

    Globals::ClearAll();
    CreateWindows();
    ASSERT_TRUE(Form1 && AboutBox && Form2 && Form3);
    EXPECT_TRUE(firstpaint) << "the first paint must wait until every window exists";
    EXPECT_TRUE(AboutBox->isVisible());
    EXPECT_EQ(AboutBox->parentWidget(), Form1) << "the About box stays above the main window";
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_FALSE(Form3->isVisible());
    Settle();
    EXPECT_FALSE(firstpaint);
    EXPECT_EQ(Pixel(100, 100), Gfx::colBoard) << "the board is painted";
}

// A second run of the show handler would fill the lists again, giving 24 roots instead of 12. Both
// minimising and a real hide and show are tried.
TEST_F(StartupTest, MinimiseAndRestoreDoNotRunTheShowHandlerAgain) {
    Start();
    Form1->showMinimized();
    Settle();
    Form1->showNormal();
    Settle();
    Form1->hide();
    Form1->show();
    Settle();
    EXPECT_EQ(Form1->ListBox1->count(), 12);
    EXPECT_EQ(Form1->ListBox2->count(), 3);
    EXPECT_EQ(chordcount, 3);
    EXPECT_EQ(chords[1].name, "Major") << "the library must not be read twice";
}

TEST_F(StartupTest, MissingLibraryShowsItsMessageAndExitsWithFailure) {
    // The expected text comes from the loader itself. Should the load succeed, the placeholder
    // makes the comparison below fail. The globals are then cleared so that this trial load leaves
    // nothing for Start() to find.
    const std::string expected = Globals::LoadChordFile(dir + "/chords.cfg").value_or("(no fault)");
    Globals::ClearAll();
    Start(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], expected);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_NE(exits[0], 0);
    EXPECT_EQ(Form1->ListBox1->count(), 0) << "start-up goes no further";
    EXPECT_EQ(mode, Mode::None);
}

TEST_F(StartupTest, OnlyClosingTheMainWindowEndsTheProgram) {
    Start();
    Form3->show();
    Form3->close();
    Form2->show();
    Form2->close();
    AboutBox->close();
    Settle();
    EXPECT_TRUE(ends.empty());
    Form1->close();
    EXPECT_EQ(ends, std::vector<int>({0}));
}

TEST_F(StartupTest, MenuItemsOpenTheirWindowsAndSwitchTheMode) {
    Start();
    // The About box is already open after the start, so it is hidden first; otherwise the check
    // below would pass without the menu item.
    AboutBox->hide();
    Form1->Help1->trigger();
    EXPECT_TRUE(AboutBox->isVisible());
    Form1->Help2->trigger();
    EXPECT_TRUE(Form3->isVisible());
    Form1->Mode1->trigger();
    EXPECT_EQ(mode, Mode::Scale);
    EXPECT_FALSE(Form1->ListBox2->isEnabled());
    EXPECT_TRUE(Form1->ListBox3->isEnabled());
}

TEST(MessageBox, IsTitledWithOneOkButton) {
    QString title, text;
    int buttons = -1;
    // The message box runs its own event loop and blocks the caller. The timer is queued
    // beforehand and fires inside that loop, where it reads the box and clicks OK, which lets
    // ShowMessageBox return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        text = box->text();
        buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    ShowMessageBox("Bad line in chords.cfg: Dim\xBA");
    EXPECT_EQ(title, "Sorvanto");
    EXPECT_EQ(text, QString::fromUtf8("Bad line in chords.cfg: Dim\u00BA"));
    EXPECT_EQ(buttons, 1);
}

TEST_F(StartupTest, Timer1PacesTheStrumAndStopsAfterTheLastString) {
    Start();
    Sound::ResetStrumTimer();
    Sound::StartStrum();
    EXPECT_TRUE(Form1->Timer1->isActive());
    // The wait runs the event loop, which the timer's ticks need. strumstring falls to 0 when the
    // strum is over, and by then the timer must have stopped itself.
    EXPECT_TRUE(QTest::qWaitFor([] { return Sound::strumstring == 0; }, 2000));
    EXPECT_FALSE(Form1->Timer1->isActive());
}

TEST_F(StartupTest, MainWindowCarriesTheProgramIcon) {
    Start();
    EXPECT_FALSE(Form1->windowIcon().isNull());
    // An icon object can exist without a usable picture, so one size is actually rendered.
    EXPECT_FALSE(Form1->windowIcon().pixmap(32, 32).isNull());
}

TEST_F(StartupTest, LibraryThatIsNoRegularFileOfTheUsersIsMissing) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make; // makes chords.cfg at the path
    };
    // A plain open would block on the FIFO until a writer came, and /dev/zero never ends. The
    // looping link names itself and cannot be resolved.
    const Case cases[] = {
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a link to /dev/zero",
         [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"a dangling link",
         [](const std::string& p) { std::filesystem::create_symlink("nowhere.cfg", p); }},
        {"a looping link",
         [](const std::string& p) { std::filesystem::create_symlink("chords.cfg", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir + "/chords.cfg";
        // Removes a link itself, not what it points to, so /dev/zero is left alone between rounds.
        std::filesystem::remove(path);
        c.make(path);
        messages.clear();
        exits.clear();
        Globals::ClearAll();
        // The shipped library beside the program must not stand in for it.
        ChooseWorkingFolder();
        EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir));
        // A null library makes Start() write no file, so the object made above is what start-up
        // finds.
        Start(nullptr);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Chords.cfg not found !");
        EXPECT_EQ(exits, std::vector<int>({1}));
        DestroyWindows();
        ASSERT_EQ(::chdir(dir.c_str()), 0);
    }
}
