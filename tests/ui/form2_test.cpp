// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/diagrams.h"
#include "logic/diagramtext.h"
#include "logic/glue.h"
#include "model/cp1252.h"
#include "model/globals.h"
#include "tests/common/fixture.h"
#include "tests/common/text_edits.h"
#include "ui/form2.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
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

class Form2Test : public StateTest {
  protected:
    void SetUp() override {
        StateTest::SetUp();
        form = std::make_unique<TForm2>();
        dir = QString::fromStdString(MakeTempDir());
    }
    void TearDown() override {
        form.reset();
        QDir(dir).removeRecursively();
        StateTest::TearDown();
    }

    void ShowAndWait() {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void ClickMenu(QAction* action) {
        QMenuBar* bar = form->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
    }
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
    TForm2* form = nullptr;
    void ShowDiagramWindow() override { form->show(); }
};

// The document's blocks against the text's lines, one by one.
void ExpectDocumentHoldsTheText(const QTextDocument& doc) {
    const int lines = Logic::memo.Count();
    ASSERT_EQ(doc.blockCount(), std::max(lines, 1)); // an empty document still has a block
    QTextBlock block = doc.firstBlock();
    for (int i = 0; i < lines; ++i, block = block.next())
        ASSERT_EQ(block.text().toStdString(), Cp1252::ToUtf8(Logic::memo.Line(i))) << "line " << i;
    if (lines == 0) {
        EXPECT_EQ(doc.firstBlock().text(), "");
    }
}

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
    EXPECT_EQ(form->Memo1->geometry().top(), form->menuBar()->geometry().bottom() + 1);
    EXPECT_EQ(form->minimumSize(), form->maximumSize()); // not resizable
    const auto flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form->testAttribute(Qt::WA_QuitOnClose));

    QStringList items;
    for (QAction* a : form->menuBar()->actions()) items << a->text();
    EXPECT_EQ(items, (QStringList{"Save", "Clear"}));

    QPlainTextEdit* memo = form->Memo1;
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(memo->focusPolicy() & Qt::TabFocus);
    // The board's fixed-pitch cells: the diagrams' columns line up on screen.
    QFontMetrics fm(memo->font());
    EXPECT_EQ(fm.horizontalAdvance('|'), 8);
    EXPECT_EQ(fm.horizontalAdvance("C7#9b13 x|O"), 8 * 11);
    EXPECT_EQ(fm.height(), 15);
}

TEST_F(Form2Test, ShowingAHiddenWindowClears) {
    Logic::memo.Append("old text");
    Globals::diagline = 40;
    ShowAndWait();
    EXPECT_EQ(Logic::memo.Lines(), (std::vector<std::string>{"E, A, D, G, B, E", "", ""}));
    EXPECT_EQ(Globals::diagline, 3);
    EXPECT_EQ(Shown(), "E, A, D, G, B, E\n\n");

    Logic::memo.Append("kept");
    form->show(); // already shown: nothing cleared
    EXPECT_EQ(Logic::memo.Count(), 4);
}

TEST_F(Form2Test, RestoringFromMinimisedKeepsTheText) {
    ShowAndWait();
    Logic::memo.Append("kept");
    form->showMinimized();
    QCoreApplication::processEvents();
    form->showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(Logic::memo.Count(), 4);
    EXPECT_EQ(Logic::memo.Line(3), "kept");
}

TEST_F(Form2Test, ClosingHidesAndTheNextShowClears) {
    ShowAndWait();
    Logic::memo.Append("kept while hidden");
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Logic::memo.Line(3), "kept while hidden");
    form->show();
    EXPECT_EQ(Logic::memo.Count(), 3);
}

TEST_F(Form2Test, DiagramCommandsShowTheClosedWindowAgainCleared) {
    DiagramsWindowGlue glue;
    glue.form = form.get();
    Logic::SetGlue(&glue);
    ShowAndWait();
    Logic::AddChordDiagram();
    ASSERT_TRUE(form->close());

    Logic::AddChordDiagram(); // D
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Logic::memo.Count(), 9);
    EXPECT_EQ(Shown(), "E, A, D, G, B, E\n\n\n    C     \n  x       \n  ||||O|  \n  ||O|||  \n"
                       "  |O||||  \n  ||||||  ");

    ASSERT_TRUE(form->close());
    Logic::AddAllDiagrams(); // A
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Logic::memo.Line(0), "E, A, D, G, B, E");
    EXPECT_EQ(Logic::memo.Line(3).substr(0, 20), "    C         C     ");
    EXPECT_EQ(Logic::memo.Count(), 81); // 66 diagrams, seven to a band
    Logic::SetGlue(nullptr);
}

TEST_F(Form2Test, ClearMenuWritesTheHeaderOfTheTuningOfThatMoment) {
    ShowAndWait();
    Logic::memo.Append("diagrams");
    Globals::diagline = 11;
    Globals::tuning[6] = 3;
    ClickMenu(form->Clear1);
    EXPECT_EQ(Logic::memo.Lines(), (std::vector<std::string>{"D, A, D, G, B, E", "", ""}));
    EXPECT_EQ(Globals::diagline, 3);
    EXPECT_EQ(Shown(), "D, A, D, G, B, E\n\n");
}

TEST_F(Form2Test, DisplayFollowsTheModelOncePerEventLoopTurn) {
    ShowAndWait();
    Shown();
    const int blocks = form->Memo1->document()->blockCount();
    for (int i = 0; i < 200; ++i) Logic::memo.Insert(3, "line");
    Logic::memo.Line(3).size();                               // reading changes nothing
    EXPECT_EQ(form->Memo1->document()->blockCount(), blocks); // not yet redrawn
    Shown();
    EXPECT_EQ(form->Memo1->document()->blockCount(), 203);
    // Code page 1252 text is shown as its characters.
    Logic::memo.Append("C\xBA");
    EXPECT_TRUE(Shown().endsWith(QString::fromUtf8("\nC\u00BA")));
}

class MemoFollowsTheText : public Form2Test, public ::testing::WithParamInterface<TextEdits> {};

TEST_P(MemoFollowsTheText, DocumentBlocksEqualTheLinesAfterTheChanges) {
    ShowAndWait();
    StartText(Logic::memo, GetParam().lines);
    Shown();
    for (const auto& op : GetParam().ops) RunOp(Logic::memo, op);
    Shown();
    ExpectDocumentHoldsTheText(*form->Memo1->document());
}

INSTANTIATE_TEST_SUITE_P(Sequences, MemoFollowsTheText, ::testing::ValuesIn(TextEditCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Form2Test, MemoFollowsMixedChangesTurnByTurn) {
    ShowAndWait();
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StartText(Logic::memo, 8);
        const auto ops = RandomOps(seed, Logic::memo.Count(), 60);
        for (std::size_t n = 0; n < ops.size(); ++n) {
            RunOp(Logic::memo, ops[n]);
            if (n % 13 == 12) Shown();
        }
        Shown();
        ExpectDocumentHoldsTheText(*form->Memo1->document());
    }
}

TEST_F(Form2Test, NewDiagramsEditTheDocumentWhereTheTextChanged) {
    DiagramsWindowGlue glue;
    glue.form = form.get();
    Logic::SetGlue(&glue);
    ShowAndWait();
    Logic::AddAllDiagrams(); // 66 diagrams of C: the last band holds three
    Shown();
    QTextDocument* doc = form->Memo1->document();
    const int held = Logic::memo.Count();
    doc->firstBlock().setUserState(7);
    QTextCursor reader(doc->findBlockByNumber(held / 2));
    reader.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    const int readat = reader.position();
    int removed = 0;
    int added = 0;
    QObject::connect(doc, &QTextDocument::contentsChange, [&](int, int r, int a) {
        removed += r;
        added += a;
    });

    Logic::AddAllDiagrams(); // the last band grows, and new bands follow
    Shown();
    ExpectDocumentHoldsTheText(*doc);
    // The lines before the band are the same blocks, untouched.
    EXPECT_EQ(doc->firstBlock().userState(), 7);
    EXPECT_EQ(reader.position(), readat);
    // What changed is the last band and what came after it, not the whole text.
    const int band = static_cast<int>(Logic::memo.Line(held - 6).size());
    EXPECT_LE(removed, 6 * band);
    EXPECT_GT(added, 0);
    EXPECT_FALSE(doc->isUndoAvailable()); // no undo steps pile up behind a read-only view
    Logic::SetGlue(nullptr);
}

TEST_F(Form2Test, NewOutputShowsTheCaretFromTheLeftWhereverTheViewWasScrolled) {
    ShowAndWait();
    for (int i = 0; i < 40; ++i) Logic::memo.Append(std::string(200, 'O'));
    Shown();
    QScrollBar* bar = form->Memo1->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // Wherever the view stood before, the caret at the end of a line of 150
    // characters is shown with the view as far left as possible.
    int shown = -1;
    for (int from : {0, bar->maximum()}) {
        bar->setValue(from);
        Logic::memo.Append(std::string(150, '|'));
        Shown();
        if (shown >= 0) {
            EXPECT_EQ(bar->value(), shown) << "scrolled from " << from;
        }
        shown = bar->value();
    }
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, bar->maximum());
}

TEST_F(Form2Test, LongTextScrollsWithKeysAndWheel) {
    ShowAndWait();
    for (int i = 0; i < 300; ++i) Logic::memo.Append("line " + std::to_string(i));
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
    QWheelEvent wheel(at, form->Memo1->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->Memo1->viewport(), &wheel);
    EXPECT_GT(bar->value(), 0);
}

TEST_F(Form2Test, SaveWritesEveryLineWithCrLfInCodePage1252) {
    ShowAndWait();
    const std::string path = Path("diagrams.txt");
    form->savePathProvider = [&] { return QString::fromStdString(path); };
    ClickMenu(form->Saveas1);
    EXPECT_EQ(ReadFile(path), "E, A, D, G, B, E\r\n\r\n\r\n");

    // Over an existing file (the dialog has asked already); 0xBA stays one byte.
    Logic::memo.Append("    C\xBA"
                       "7    ");
    ClickMenu(form->Saveas1);
    EXPECT_EQ(ReadFile(path), "E, A, D, G, B, E\r\n\r\n\r\n    C\xBA"
                              "7    \r\n");
    EXPECT_TRUE(messages.empty());
}

TEST_F(Form2Test, CancelledSaveWritesNothing) {
    ShowAndWait();
    bool asked = false;
    form->savePathProvider = [&] {
        asked = true;
        return QString();
    };
    ClickMenu(form->Saveas1);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(QDir(dir).isEmpty());
    EXPECT_TRUE(messages.empty());
}

TEST_F(Form2Test, SaveThatCannotCreateTheFileShowsTheError) {
    ShowAndWait();
    Logic::memo.Append("my diagrams");
    const auto before = Logic::memo.Lines();
    const std::string cases[] = {
        Path(""),                     // the folder itself
        Path("missing/diagrams.txt"), // a folder that does not exist
    };
    for (const auto& target : cases) {
        messages.clear();
        EXPECT_FALSE(form->SaveTo(QString::fromStdString(target))) << target;
        ASSERT_EQ(messages.size(), 1u) << target;
        EXPECT_NE(messages[0].find("Cannot save"), std::string::npos) << messages[0];
        EXPECT_EQ(Logic::memo.Lines(), before);
    }
    EXPECT_TRUE(QDir(dir).isEmpty());
}

TEST_F(Form2Test, SaveThatFailsWhileWritingLeavesTheOldFile) {
    ShowAndWait();
    const std::string path = Path("diagrams.txt");
    WriteFile(path, "what was there\r\n");
    for (int i = 0; i < 2000; ++i) Logic::memo.Append(std::string(70, 'O'));
    const auto before = Logic::memo.Lines();

    // A file-size limit makes the write fail part way, as a full disk would.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldhandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool saved = form->SaveTo(QString::fromStdString(path));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldhandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(ReadFile(path), "what was there\r\n");
    EXPECT_EQ(Logic::memo.Lines(), before);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"diagrams.txt"});
}

} // namespace

namespace {

TEST_F(Form2Test, SaveOntoAFifoWritesThroughItAndKeepsIt) {
    ShowAndWait();
    const std::string fifo = Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] { received = ReadFile(fifo); });
    const bool saved = form->SaveTo(QString::fromStdString(fifo));
    reader.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(received, "E, A, D, G, B, E\r\n\r\n\r\n");
    struct stat st {};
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
        ASSERT_EQ(::chown(dir.toStdString().c_str(), kNobody, kNobody), 0);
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
    EXPECT_FALSE(form->SaveTo("/dev/full"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Cannot save \"/dev/full\": No space left on device");
}

} // namespace
