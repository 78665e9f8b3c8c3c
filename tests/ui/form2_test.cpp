// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/diagrams.h"
#include "logic/diagramtext.h"
#include "logic/glue.h"
#include "model/cp1252.h"
#include "model/globals.h"
#include "tests/common/fixture.h"
#include "tests/common/text_edits.h"
#include "ui/diagrammemo.h"
#include "ui/form2.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontMetrics>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Gives each test a hidden window and an empty temporary folder. The window shows the global
// Logic::diagramsText, so tests mostly change that text or send input, let the event loop run and
// then compare text, view or saved file.
class Form2Test : public StateTest {
  protected:
    // The base resets the program state first, because the window's memo refers to the global text
    // from the moment it exists.
    void SetUp() override {
        StateTest::SetUp();
        form = std::make_unique<TForm2>();
        dir = QString::fromStdString(MakeTempDir());
    }
    // Takes things down in reverse order: the window goes before the state that its memo shows.
    void TearDown() override {
        form.reset();
        QDir(dir).removeRecursively();
        StateTest::TearDown();
    }

    // The assertion returns only from this helper, not from the test that called it.
    void ShowAndWait() {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Sends a real click to the middle of the item, so the menu bar's own handling is tested along
    // with the action.
    void ClickMenu(QAction* action) {
        QMenuBar* bar = form->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
    }
    // The memo catches up with the text when the event loop runs, so events are processed before
    // reading. Several tests call this just for that effect and ignore the result.
    QString Shown() {
        QCoreApplication::processEvents();
        return form->Memo1->toPlainText();
    }
    std::string Path(const char* name) { return (dir + "/" + name).toStdString(); }

    std::unique_ptr<TForm2> form;
    QString dir;
};

// The glue of the program: the text commands make the real window visible.
struct DiagramsWindowGlue : Logic::HeadlessGlue {
    // Not owned. It must be set before a diagram command runs, since ShowDiagramWindow uses it
    // unchecked.
    TForm2* form = nullptr;
    void ShowDiagramWindow() override { form->show(); }
};

// What the memo shows after following the changes is what a memo made
// afresh for the same text shows, at the same place in the text: it keeps
// nothing of the old text (line count, widest line, caret) behind.
void ExpectMemoShowsTheText(DiagramMemo& memo) {
    ASSERT_EQ(memo.LinesShown(), Logic::diagramsText.Count());
    DiagramMemo fresh(memo.model());
    fresh.setFrameShape(QFrame::NoFrame);
    fresh.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fresh.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fresh.setFont(memo.font());
    fresh.resize(memo.size());
    // Order matters here. setValue limits a value to the bar's range, so font and size are set
    // earlier, and the scroll positions follow the caret so that placing it cannot undo them.
    fresh.SetCaret(memo.Caret());
    fresh.verticalScrollBar()->setValue(memo.verticalScrollBar()->value());
    fresh.horizontalScrollBar()->setValue(memo.horizontalScrollBar()->value());
    EXPECT_EQ(fresh.verticalScrollBar()->maximum(), memo.verticalScrollBar()->maximum());
    EXPECT_EQ(fresh.horizontalScrollBar()->maximum(), memo.horizontalScrollBar()->maximum());
    EXPECT_EQ(memo.toPlainText(), fresh.toPlainText());
    // The fresh memo has no focus and draws no caret, so the caret of the memo under test must go
    // too before the pictures are compared.
    memo.clearFocus();
    const QImage shown = memo.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Stops here if the sizes differ, because the loop below would otherwise read outside the
    // smaller picture.
    ASSERT_EQ(shown.size(), expected.size());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.pixel(x, y), expected.pixel(x, y))
                << "the memo's pixel (" << x << ", " << y << ") differs from a fresh memo's";
}

// Binary mode keeps CR LF as given. The temporary stream closes at the end of the statement, so
// the bytes are in the file when this returns.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(Form2Test, WindowSettings) {
    EXPECT_FALSE(form->isVisible()); // created hidden
    ShowAndWait();
    EXPECT_EQ(form->windowTitle(), "Diagrams");
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    EXPECT_EQ(form->centralWidget(), form->Memo1);
    EXPECT_EQ(form->Memo1->size(), QSize(640, 480));
    EXPECT_EQ(form->Memo1->geometry().left(), 0);
    // QRect's bottom() is the last row inside the rectangle, so the memo starts one row below it.
    EXPECT_EQ(form->Memo1->geometry().top(), form->menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(form->minimumSize(), form->maximumSize()); // not resizable
    const auto flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Closing this window must not count towards Qt's quitting after the last window closes.
    EXPECT_FALSE(form->testAttribute(Qt::WA_QuitOnClose));

    QStringList items;
    for (QAction* a : form->menuBar()->actions()) items << a->text();
    EXPECT_EQ(items, (QStringList{"Save", "Clear"}));

    DiagramMemo* memo = form->Memo1;
    EXPECT_EQ(&memo->model(), &Logic::diagramsText) << "it shows the core's text, no copy";
    EXPECT_EQ(memo->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(memo->focusPolicy() & Qt::TabFocus);
    // The board's fixed-pitch cells: the diagrams' columns line up on screen.
    QFontMetrics fm(memo->font());
    EXPECT_EQ(fm.horizontalAdvance('|'), 8);
    // Eleven characters at 8 pixels each make 88: wide and narrow ones take the same cell.
    EXPECT_EQ(fm.horizontalAdvance("C7#9b13 x|O"), 8 * 11);
    EXPECT_EQ(fm.height(), 15);
}

// Clearing leaves the tuning header and two empty lines, so diagline goes from 40 to 3, the index
// of the next line to write. A show() on a visible window must keep the text: 3 lines plus the
// appended one make 4.
TEST_F(Form2Test, ShowingAHiddenWindowClears) {
    Logic::diagramsText.Append("old text");
    Globals::diagline = 40;
    ShowAndWait();
    EXPECT_EQ(Logic::diagramsText.Lines(), (std::vector<std::string>{"E, A, D, G, B, E", "", ""}));
    EXPECT_EQ(Globals::diagline, 3);
    EXPECT_EQ(Shown(), "E, A, D, G, B, E\n\n");

    Logic::diagramsText.Append("kept");
    form->show(); // already shown: nothing cleared
    EXPECT_EQ(Logic::diagramsText.Count(), 4);
}

TEST_F(Form2Test, RestoringFromMinimisedKeepsTheText) {
    ShowAndWait();
    Logic::diagramsText.Append("kept");
    form->showMinimized();
    QCoreApplication::processEvents();
    form->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(Logic::diagramsText.Count(), 4);
    EXPECT_EQ(Logic::diagramsText.Line(3), "kept");
}

// The text survives the closing itself; it is the next show() that resets it to the three header
// lines.
TEST_F(Form2Test, ClosingHidesAndTheNextShowClears) {
    ShowAndWait();
    Logic::diagramsText.Append("kept while hidden");
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Logic::diagramsText.Line(3), "kept while hidden");
    form->show();
    EXPECT_EQ(Logic::diagramsText.Count(), 3);
}

// The command shows the window first, which clears the text, and then writes its diagram. So the
// second D leaves 3 header lines and 6 diagram lines, 9 in all, with the diagram from before the
// closing gone.
TEST_F(Form2Test, DiagramCommandsShowTheClosedWindowAgainCleared) {
    DiagramsWindowGlue glue;
    glue.form = form.get();
    Logic::SetGlue(&glue);
    ShowAndWait();
    Logic::AddChordDiagram();
    ASSERT_TRUE(form->close());

    Logic::AddChordDiagram(); // D
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Logic::diagramsText.Count(), 9);
    EXPECT_EQ(Shown(), "E, A, D, G, B, E\n\n\n    C     \n  x       \n  ||||O|  \n  ||O|||  \n"
                       "  |O||||  \n  ||||||  ");

    ASSERT_TRUE(form->close());
    Logic::AddAllDiagrams(); // A
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Logic::diagramsText.Line(0), "E, A, D, G, B, E");
    EXPECT_EQ(Logic::diagramsText.Line(3).substr(0, 20), "    C         C     ");
    // Nine full bands hold 63 diagrams and a tenth the other three. Ten bands of 6 lines and the 3
    // header lines make 63; the remaining 18 are the nine gaps of two lines.
    EXPECT_EQ(Logic::diagramsText.Count(), 81); // 66 diagrams, seven to a band
    // The glue is a local object, so it must be unhooked before it goes out of scope.
    Logic::SetGlue(nullptr);
}

TEST_F(Form2Test, ClearMenuWritesTheHeaderOfTheTuningOfThatMoment) {
    ShowAndWait();
    Logic::diagramsText.Append("diagrams");
    Globals::diagline = 11;
    // Note 3 is D. The header runs from string 6 down to string 1, so the change shows up as its
    // first name.
    Globals::tuning[6] = 3;
    ClickMenu(form->Clear1);
    EXPECT_EQ(Logic::diagramsText.Lines(), (std::vector<std::string>{"D, A, D, G, B, E", "", ""}));
    EXPECT_EQ(Globals::diagline, 3);
    EXPECT_EQ(Shown(), "D, A, D, G, B, E\n\n");
}

TEST_F(Form2Test, DisplayFollowsTheModelOncePerEventLoopTurn) {
    ShowAndWait();
    Shown();
    const int lines = form->Memo1->LinesShown();
    // Index 3 is just past the header, so the first insert is at the very end of the text. The 200
    // inserts happen without an event loop turn, and LinesShown() must stay at the old count until
    // Shown() allows one.
    for (int i = 0; i < 200; ++i) Logic::diagramsText.Insert(3, "line");
    Logic::diagramsText.Line(3).size();          // reading changes nothing
    EXPECT_EQ(form->Memo1->LinesShown(), lines); // not yet redrawn
    Shown();
    EXPECT_EQ(form->Memo1->LinesShown(), 203);
    // Code page 1252 text is shown as its characters.
    Logic::diagramsText.Append("C\xBA");
    EXPECT_TRUE(Shown().endsWith(QString::fromUtf8("\nC\u00BA")));
}

class MemoFollowsTheText : public Form2Test, public ::testing::WithParamInterface<TextEdits> {};

TEST_P(MemoFollowsTheText, ShowsTheLinesAfterTheChanges) {
    ShowAndWait();
    StartText(Logic::diagramsText, GetParam().lines);
    // Lets the memo take in the starting text first. The operations then reach it as changes to
    // follow, not as part of its first look at the text.
    Shown();
    for (const auto& op : GetParam().ops) RunOp(Logic::diagramsText, op);
    Shown();
    ExpectMemoShowsTheText(*form->Memo1);
}

// The case's own name becomes the test's name suffix, so names must be unique and limited to what
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Sequences, MemoFollowsTheText, ::testing::ValuesIn(TextEditCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form2Test, MemoFollowsMixedChangesTurnByTurn) {
    ShowAndWait();
    // The seeds are fixed and named in the trace, so a failing sequence can be run again.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StartText(Logic::diagramsText, 8);
        const auto ops = RandomOps(seed, Logic::diagramsText.Count(), 60);
        for (std::size_t n = 0; n < ops.size(); ++n) {
            RunOp(Logic::diagramsText, ops[n]);
            // Takes a turn after every 13th operation, so changes arrive in batches: with 60
            // operations the turns come after n = 12, 25, 38 and 51, and the last eight are taken
            // in after the loop.
            if (n % 13 == 12) Shown();
        }
        Shown();
        ExpectMemoShowsTheText(*form->Memo1);
    }
}

TEST_F(Form2Test, NewDiagramsAreShownFromTheTextWithTheCaretAtTheEnd) {
    DiagramsWindowGlue glue;
    glue.form = form.get();
    Logic::SetGlue(&glue);
    ShowAndWait();
    Logic::AddAllDiagrams(); // 66 diagrams of C: the last band holds three
    Shown();
    const std::string first = Logic::diagramsText.Line(0);
    Logic::AddAllDiagrams(); // the last band grows, and new bands follow
    Shown();
    // The window is already visible, so the second command adds to the text and does not clear it.
    EXPECT_EQ(Logic::diagramsText.Line(0), first);
    const int last = Logic::diagramsText.Count() - 1;
    EXPECT_EQ(form->Memo1->Caret(),
              (DiagramMemo::Position{last, int(Logic::diagramsText.Line(last).size())}));
    EXPECT_FALSE(form->Memo1->HasSelection());
    ExpectMemoShowsTheText(*form->Memo1);
    Logic::SetGlue(nullptr);
}

TEST_F(Form2Test, NewOutputShowsTheCaretFromTheLeftWhereverTheViewWasScrolled) {
    ShowAndWait();
    // 200 characters of 8 pixels are 1600, far wider than the 640-pixel memo, which gives the
    // horizontal bar a range to move in.
    for (int i = 0; i < 40; ++i) Logic::diagramsText.Append(std::string(200, 'O'));
    Shown();
    QScrollBar* bar = form->Memo1->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Wherever the view stood before, the caret at the end of a line of 150
    // characters is shown with the view as far left as possible.
    int shown = -1;
    for (int from : {0, bar->maximum()}) {
        bar->setValue(from);
        Logic::diagramsText.Append(std::string(150, '|'));
        Shown();
        // The first round only records where the view ended up; the second, started from the far
        // right, must end at the same place.
        if (shown >= 0) {
            EXPECT_EQ(bar->value(), shown) << "scrolled from " << from;
        }
        shown = bar->value();
    }
    // The caret after 150 characters is at about 1200 pixels, beyond the memo's width, so the view
    // has to scroll. The 200-character lines reach further, so it stays short of the maximum.
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, bar->maximum());
}

TEST_F(Form2Test, LongTextScrollsWithKeysAndWheel) {
    ShowAndWait();
    for (int i = 0; i < 300; ++i) Logic::diagramsText.Append("line " + std::to_string(i));
    Shown();
    QScrollBar* bar = form->Memo1->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()); // the newest output is in view
    ASSERT_GT(bar->maximum(), 0);

    const int bottom = bar->value();
    form->Memo1->setFocus();
    QTest::keyClick(form->Memo1, Qt::Key_PageUp); // from the newest output upwards
    EXPECT_LT(bar->value(), bottom);
    EXPECT_GT(bar->value(), 0);
    QTest::keyClick(form->Memo1, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    QTest::keyClick(form->Memo1, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), 0);

    bar->setValue(0);
    const QPointF at(100, 100);
    // An angle of -120 is one notch of the wheel towards the user, which scrolls down.
    QWheelEvent wheel(at, form->Memo1->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->Memo1->viewport(), &wheel);
    EXPECT_GT(bar->value(), 0);
}

TEST_F(Form2Test, SaveWritesEveryLineWithCrLfInCodePage1252) {
    ShowAndWait();
    const std::string path = Path("diagrams.txt");
    // Answers in place of the file dialog, so no modal window opens during the test.
    form->savePathProvider = [&] { return QString::fromStdString(path); };
    ClickMenu(form->Saveas1);
    // The two empty lines are written as well, and the last line also ends with CR LF.
    EXPECT_EQ(ReadFile(path), "E, A, D, G, B, E\r\n\r\n\r\n");

    // Over an existing file (the dialog has asked already); 0xBA stays one byte.
    Logic::diagramsText.Append("    C\xBA"
                               "7    ");
    ClickMenu(form->Saveas1);
    EXPECT_EQ(ReadFile(path), "E, A, D, G, B, E\r\n\r\n\r\n    C\xBA"
                              "7    \r\n");
    EXPECT_TRUE(messages.empty());
}

TEST_F(Form2Test, CancelledSaveWritesNothing) {
    ShowAndWait();
    bool asked = false;
    // An empty path is how a cancelled dialog is reported.
    form->savePathProvider = [&] {
        asked = true;
        return QString();
    };
    ClickMenu(form->Saveas1);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(QDir(dir).isEmpty());
    EXPECT_TRUE(messages.empty());
}

// Both targets fail before any data can be stored. Each must give exactly one message and leave
// the text alone, and the folder must stay empty, with no half-made file in it.
TEST_F(Form2Test, SaveThatCannotCreateTheFileShowsTheError) {
    ShowAndWait();
    Logic::diagramsText.Append("my diagrams");
    const auto before = Logic::diagramsText.Lines();
    const std::string cases[] = {
        Path(""),                     // the folder itself
        Path("missing/diagrams.txt"), // a folder that does not exist
    };
    for (const auto& target : cases) {
        messages.clear();
        EXPECT_FALSE(form->SaveTo(QString::fromStdString(target))) << target;
        ASSERT_EQ(messages.size(), 1u) << target;
        EXPECT_NE(messages[0].find("Cannot save"), std::string::npos) << messages[0];
        EXPECT_EQ(Logic::diagramsText.Lines(), before);
    }
    EXPECT_TRUE(QDir(dir).isEmpty());
}

TEST_F(Form2Test, SaveThatFailsWhileWritingLeavesTheOldFile) {
    ShowAndWait();
    const std::string path = Path("diagrams.txt");
    WriteFile(path, "what was there\r\n");
    // 2000 lines of 70 characters plus CR LF are 144000 bytes, far more than the 4096 allowed
    // below.
    for (int i = 0; i < 2000; ++i) Logic::diagramsText.Append(std::string(70, 'O'));
    const auto before = Logic::diagramsText.Lines();

    // A file-size limit makes the write fail part way, as a full disk would.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default SIGXFSZ would end the whole test program. Ignored, it lets the write return an
    // error that the save can report.
    auto oldhandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = form->SaveTo(QString::fromStdString(path));
    // The limit is lifted before the first check, so that output from the tests themselves is not
    // cut off by it.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldhandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(ReadFile(path), "what was there\r\n");
    EXPECT_EQ(Logic::diagramsText.Lines(), before);
    // Hidden files are listed too, so a temporary file left behind would show up.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"diagrams.txt"});
}

} // namespace

namespace {

TEST_F(Form2Test, SaveOntoAFifoWritesThroughItAndKeepsIt) {
    ShowAndWait();
    const std::string fifo = Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO waits for the other end, so reading and saving need separate threads. The
    // reader finishes when the save closes its end, and received may be looked at only after the
    // join.
    std::thread reader([&] { received = ReadFile(fifo); });
    const bool saved = form->SaveTo(QString::fromStdString(fifo));
    reader.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(received, "E, A, D, G, B, E\r\n\r\n\r\n");
    struct stat st {};
    // Checks the directory entry itself: a save that puts a new file in the old one's place would
    // leave a regular file here.
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Form2Test, SaveOntoAReadOnlyFileIsRefusedAndKeepsIt) {
    ShowAndWait();
    const std::string path = Path("diagrams.txt");
    WriteFile(path, "mine\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Root may write any file: as root the save runs as an ordinary user,
    // who owns the folder and the file.
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
        // The user gets the folder as well, so the refusal can only come from the file's own
        // read-only mode.
        ASSERT_EQ(::chown(dir.toStdString().c_str(), kNobody, kNobody), 0);
        // The group is changed while the process is still root; after seteuid it would no longer
        // be allowed to. The way back runs in the opposite order for the same reason.
        ASSERT_EQ(::setegid(kNobody), 0);
        ASSERT_EQ(::seteuid(kNobody), 0);
    }
    const bool saved = form->SaveTo(QString::fromStdString(path));
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
        ASSERT_EQ(::setegid(0), 0);
    }
    EXPECT_FALSE(saved);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot save \"" + path + "\": Permission denied");
    EXPECT_EQ(ReadFile(path), "mine\r\n");
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"diagrams.txt"});
}

TEST_F(Form2Test, SaveFailureNamesTheSystemsReason) {
    ShowAndWait();
    // On Linux, /dev/full can be opened but fails each write as if the disk were full, so the
    // error arises while writing and not on opening.
    EXPECT_FALSE(form->SaveTo("/dev/full"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot save \"/dev/full\": No space left on device");
}

} // namespace

namespace {

// The memo's look, against pictures of a plain read-only text view in the
// board font (the memo the window had before it painted its own lines),
// made at scale 1, 2 and 1.5.
class MemoLook : public Form2Test {
  protected:
    void SetUp() override {
        Form2Test::SetUp();
        ShowAndWait();
        Logic::AddChordDiagram();
        Logic::AddChordDiagram();
        for (int i = 0; i < 6; ++i) Logic::diagramsText.Append("");
        Logic::diagramsText.Append("C\xBA"
                                   "7 " +
                                   std::string(100, '|') + "end");
        Logic::diagramsText.Append("C Major");
        Logic::diagramsText.Append("  C  |   |D  |   |E  |F  |");
        Shown();
        memo = form->Memo1;
    }
    // The reference for this screen's scale, or a null image where there is none.
    static QImage Reference(const char* name) {
        const qreal dpr = qApp->devicePixelRatio();
        // Scale 1 has no suffix, 2 gives "-x2" and 1.5 gives "-x1.5".
        const QString suffix = dpr == 1 ? QString() : QString("-x%1").arg(dpr);
        return QImage(QString(SORVANTO_TEST_DATA_DIR "/memo-%1%2-ref.png").arg(name, suffix));
    }
    ::testing::AssertionResult LooksLike(const char* name) {
        QTest::qWait(10);
        const QImage expected = Reference(name).convertToFormat(QImage::Format_RGB32);
        const QImage actual = memo->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The comparison is exact, pixel by pixel. On a mismatch the actual picture is saved in
        // the current folder, to be looked at beside the reference.
        if (actual == expected) return ::testing::AssertionSuccess();
        const QString path = QString("%1/memo-%2-actual.png").arg(QDir::currentPath(), name);
        actual.save(path);
        return ::testing::AssertionFailure()
               << "the memo differs from memo-" << name << "-ref.png; see " << path.toStdString();
    }
    DiagramMemo* memo = nullptr;
};

TEST_F(MemoLook, AtTheTopWithoutTheFocus) {
    if (Reference("top").isNull()) GTEST_SKIP() << "no reference picture at this scale";
    memo->clearFocus();
    memo->SetCaret({0, 0});
    // Scrolling comes after the caret is placed, so the view is at the top whatever placing it
    // did.
    memo->verticalScrollBar()->setValue(0);
    memo->horizontalScrollBar()->setValue(0);
    EXPECT_TRUE(LooksLike("top"));
}

TEST_F(MemoLook, ASelectionOverThreeLinesWithTheCaretAtItsEnd) {
    if (Reference("selection").isNull()) GTEST_SKIP() << "no reference picture at this scale";
    memo->SetCaret({0, 0});
    memo->verticalScrollBar()->setValue(0);
    memo->horizontalScrollBar()->setValue(0);
    // Without the second argument SetCaret drops any selection and starts afresh here; with true
    // it moves the caret and keeps this place as the anchor.
    memo->SetCaret({3, 2});
    memo->SetCaret({5, 7}, true);
    memo->setFocus();
    EXPECT_TRUE(LooksLike("selection"));
}

TEST_F(MemoLook, NewOutputAtTheEndWithTheCaret) {
    if (Reference("end").isNull()) GTEST_SKIP() << "no reference picture at this scale";
    for (int i = 0; i < 40; ++i) Logic::diagramsText.Append("line " + std::to_string(i));
    Shown();
    memo->setFocus();
    // There are 18 + 40 = 58 lines at a pitch of 16 pixels. The 480-pixel memo shows 29 of them
    // whole, so the first visible line is 29.
    EXPECT_EQ(memo->verticalScrollBar()->value(), 29);
    // 107 characters of 8 pixels are 856, which is 216 more than the memo's 640; the margins add
    // the other 8.
    EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 224) << "107 characters and the margins";
    EXPECT_TRUE(LooksLike("end"));
}

TEST_F(MemoLook, ScrolledDownAndRight) {
    if (Reference("scrolled").isNull()) GTEST_SKIP() << "no reference picture at this scale";
    for (int i = 0; i < 40; ++i) Logic::diagramsText.Append("line " + std::to_string(i));
    Shown();
    memo->clearFocus();
    // The vertical bar counts lines and the horizontal one pixels.
    memo->verticalScrollBar()->setValue(2);
    memo->horizontalScrollBar()->setValue(100);
    EXPECT_TRUE(LooksLike("scrolled"));
}

TEST_F(MemoLook, TheCaretShowsOnlyWithTheFocusAndBlinks) {
    memo->SetCaret({0, 3});
    memo->verticalScrollBar()->setValue(0);
    // Grabs just the caret's rectangle and looks for black halfway down its left edge, with the
    // alpha byte masked off.
    auto caretInk = [&] {
        const QImage shot = memo->grab(memo->CaretRect()).toImage();
        return (shot.pixel(0, shot.height() / 2) & 0xFFFFFF) == 0;
    };
    memo->clearFocus();
    EXPECT_FALSE(caretInk());
    memo->setFocus();
    EXPECT_TRUE(caretInk());
    // The flash time covers one full period, shown and hidden, so the caret must vanish within it.
    // A value of zero would mean that blinking is switched off.
    const int flash = QApplication::cursorFlashTime();
    ASSERT_GT(flash, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !caretInk(); }, flash)) << "it blinks";
    QTest::keyClick(memo, Qt::Key_Right);
    EXPECT_TRUE(caretInk()) << "a moved caret shows at once";
    EXPECT_EQ(memo->Caret(), (DiagramMemo::Position{0, 4}));
}

TEST_F(MemoLook, TheMouseSelectsAndCopyPutsTheSelectionOnTheClipboard) {
    // With both bars at 0, a cell's position in the view is the margin plus column times 8 and
    // line times 16.
    memo->verticalScrollBar()->setValue(0);
    memo->horizontalScrollBar()->setValue(0);
    QWidget* view = memo->viewport();
    // From the left of "C" in the first title (line 3, column 4) to the
    // middle of line 5, column 7.
    const QPoint from(DiagramMemo::kMargin + 4 * 8 + 1, DiagramMemo::kMargin + 3 * 16 + 5);
    const QPoint to(DiagramMemo::kMargin + 7 * 8 + 2, DiagramMemo::kMargin + 5 * 16 + 8);
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    EXPECT_EQ(memo->Anchor(), (DiagramMemo::Position{3, 4}));
    EXPECT_EQ(memo->Caret(), (DiagramMemo::Position{5, 7}));
    const QString expected = QString::fromStdString(Logic::diagramsText.Line(3).substr(4) + "\n" +
                                                    Logic::diagramsText.Line(4) + "\n" +
                                                    Logic::diagramsText.Line(5).substr(0, 7));
    EXPECT_EQ(memo->SelectedText(), expected);
    // Emptied first, so that text from an earlier copy cannot satisfy the check.
    QApplication::clipboard()->clear();
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    EXPECT_EQ(Logic::diagramsText.Count(), 18) << "C in the memo copies; it clears nothing";

    // Code page 1252 comes out as its characters; a double click takes a word.
    const QPoint word(DiagramMemo::kMargin + 1 * 8 + 2, DiagramMemo::kMargin + 15 * 16 + 8);
    QTest::mouseDClick(view, Qt::LeftButton, {}, word);
    EXPECT_EQ(memo->SelectedText(), QString::fromUtf8("C\u00BA7"));
    // Shift and a click extend the selection to the click.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(DiagramMemo::kMargin + 2, DiagramMemo::kMargin + 16 * 16 + 8));
    // The anchor stays at the start of the double-clicked word. The click falls at column 0 of the
    // next line, so the line break belongs to the selection.
    EXPECT_EQ(memo->SelectedText(), QString::fromUtf8("C\u00BA7 ") + QString(100, '|') + "end\n");
}

TEST_F(MemoLook, KeysMoveTheCaretAndShiftSelects) {
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(memo->Caret(), (DiagramMemo::Position{0, 0}));
    QTest::keyClick(memo, Qt::Key_End);
    EXPECT_EQ(memo->Caret(), (DiagramMemo::Position{0, 16}));
    QTest::keyClick(memo, Qt::Key_Down); // an empty line: the column is kept for later
    EXPECT_EQ(memo->Caret(), (DiagramMemo::Position{1, 0}));
    QTest::keyClick(memo, Qt::Key_Down);
    QTest::keyClick(memo, Qt::Key_Down);
    EXPECT_EQ(memo->Caret(), (DiagramMemo::Position{3, 16}));
    for (int i = 0; i < 3; ++i) QTest::keyClick(memo, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(memo->SelectedText(),
              QString::fromStdString(Logic::diagramsText.Line(3).substr(16, 3)));
    // A plain arrow key ends the selection that the shifted ones made.
    QTest::keyClick(memo, Qt::Key_Right);
    EXPECT_FALSE(memo->HasSelection());
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo->SelectedText(), memo->toPlainText());
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    // The last of the 18 lines has index 17 and 26 characters, so this is the position after its
    // final one.
    EXPECT_EQ(memo->Caret(), (DiagramMemo::Position{17, 26}));
    QTest::keyClick(memo, Qt::Key_Right); // nothing after the end
    EXPECT_EQ(memo->Caret(), (DiagramMemo::Position{17, 26}));
    // Keys the memo does not use go on to the window; the text stays.
    QTest::keyClick(memo, Qt::Key_D);
    EXPECT_EQ(Logic::diagramsText.Count(), 18);
}

} // namespace
