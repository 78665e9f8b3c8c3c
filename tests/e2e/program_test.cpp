// SPDX-License-Identifier: GPL-3.0-or-later
// The built program on a real X server: started as a user starts it, driven
// by real key and mouse events, its picture compared pixel for pixel with the
// same road drawn offscreen, its strum heard on SDL's disk driver, and closed
// through a window manager.
#include "tests/e2e/imagecompare.h"
#include "tests/e2e/road.h"
#include "tests/e2e/xsession.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Large enough that the main window, centred, and the Diagrams window, at
// the top left, never overlap.
constexpr QSize kScreen{2400, 1600};
constexpr int kCanvasHeight = 536;

const char* const kTools[] = {"Xvfb", "xdotool", "xwininfo", "xwd", "wmctrl", "openbox", "xlogo"};

QString MissingTools() {
    QStringList missing;
    for (const char* tool : kTools)
        if (QStandardPaths::findExecutable(tool).isEmpty()) missing << tool;
    return missing.join(", ");
}

bool WaitFor(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        Pause(20);
    }
    return true;
}

// The bytes of a raw 16-bit sound file from offset on that are not silence.
qint64 SoundBytes(const QString& path, qint64 from, qint64 to = -1) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(from)) return 0;
    const QByteArray data = f.read(to < 0 ? f.size() - from : to - from);
    return std::count_if(data.begin(), data.end(), [](char c) { return c != 0; });
}

class ProgramOnX : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString missing = MissingTools();
        if (!missing.isEmpty())
            GTEST_SKIP() << "needs " << missing.toStdString()
                         << " for the end-to-end run on an X server (scripts/setup.sh "
                            "installs them)";
        ASSERT_TRUE(tmp.isValid());
    }

    // The program's window client area below its menu bar, from the screen.
    QImage Canvas(unsigned long window) {
        const QImage shot = x->Grab(window);
        if (shot.height() < kCanvasHeight) return {};
        return shot.copy(0, shot.height() - kCanvasHeight, shot.width(), kCanvasHeight);
    }

    // Waits until the screen shows expected; on a timeout reports where it
    // differs and leaves both pictures beside each other.
    ::testing::AssertionResult ShowsPicture(unsigned long window, const QImage& expected,
                                            const std::vector<QRect>& skip, const QString& name,
                                            int ms) {
        QImage actual;
        ImageDiff diff;
        const bool same = WaitFor(
            [&] {
                actual = Canvas(window);
                diff = CompareImages(expected, actual, skip);
                return diff.Same();
            },
            ms);
        if (same) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << name.toStdString() << ": the screen differs from the offscreen drawing: "
               << diff.Describe(expected, actual).toStdString() << "\n"
               << WriteMismatch(name, expected, actual).toStdString();
    }

    bool Xdotool(const QStringList& args) { return x->Tool("xdotool", args).ok(); }
    bool MoveTo(QPoint p) {
        return Xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
    }
    bool ClickAt(QPoint p, int button = 1) {
        return Xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click",
                        QString::number(button)});
    }

    // The environment the program runs in on the server, its sound going to a file.
    QProcessEnvironment ProgramEnv(const QString& sound) const {
        QProcessEnvironment env = x->Env();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("SDL_AUDIODRIVER", "disk");
        env.insert("SDL_DISKAUDIOFILE", sound);
        // In the sanitizer build the exit status also says whether the program
        // leaked; what D-Bus and fontconfig keep to the end is not its own.
        env.insert("LSAN_OPTIONS",
                   "print_suppressions=0:suppressions=" SORVANTO_SOURCE_DIR "/tests/e2e/lsan.supp");
        return env;
    }

    std::string Log() const {
        QFile f(tmp.filePath("program.log"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }

    // The canvas once two grabs in a row agree: nothing is being drawn.
    QImage Steady(unsigned long window) {
        QImage last = Canvas(window), now;
        WaitFor(
            [&] {
                now = Canvas(window);
                const bool same = !now.isNull() && now == last;
                last = now;
                return same;
            },
            5000);
        return now;
    }

    // The X server, the program started on it as a user starts it, and its
    // two first windows shown, the About box holding the focus.
    void StartProgram() {
        x = std::make_unique<XSession>(tmp.path(), kScreen);
        ASSERT_TRUE(x->Ready()) << x->Error().toStdString();
        program = std::make_unique<Child>(SORVANTO_BIN_DIR "/sorvanto", QStringList(),
                                          ProgramEnv(tmp.filePath("sound.raw")), SORVANTO_DATA_DIR,
                                          tmp.filePath("program.log"));
        ASSERT_TRUE(program->Started()) << "cannot start " SORVANTO_BIN_DIR "/sorvanto";
        main = x->FindWindow("Sorvanto 32", 10000);
        ASSERT_NE(main, 0u) << "no main window\n" << Log();
        about = x->FindWindow("About", 5000);
        ASSERT_NE(about, 0u) << "no About box\n" << Log();
        ASSERT_TRUE(WaitFor(
            [&] {
                mainwin = x->Info(main);
                aboutwin = x->Info(about);
                return mainwin && aboutwin && mainwin->viewable && aboutwin->viewable;
            },
            5000));
        canvasorigin = QPoint(mainwin->rect.left(), mainwin->rect.bottom() + 1 - kCanvasHeight);
        ASSERT_TRUE(WaitFor(
            [&] {
                return x->Tool("xdotool", {"getwindowfocus"}).out.trimmed() ==
                       QByteArray::number(qulonglong(about));
            },
            5000))
            << "the About box never took the focus";
    }

    // Enter on the About box's OK hides it.
    void CloseAbout() {
        ASSERT_TRUE(Xdotool({"key", "Return"}));
        ASSERT_TRUE(WaitFor(
            [&] {
                aboutwin = x->Info(about);
                return aboutwin && !aboutwin->viewable;
            },
            5000))
            << "Enter did not close the About box";
    }

    QTemporaryDir tmp;
    std::unique_ptr<XSession> x;
    std::unique_ptr<Child> program; // goes before the server
    unsigned long main = 0, about = 0;
    std::optional<WindowInfo> mainwin, aboutwin;
    QPoint canvasorigin; // of the main window's canvas on the screen
};

TEST_F(ProgramOnX, KeysAndClickDrawAsOffscreenReturnSoundsAndCloseEndsWithStatusZero) {
    const OffscreenRun reference = DriveOffscreen();
    ASSERT_TRUE(reference.error.isEmpty()) << reference.error.toStdString();
    // Else the comparison below would prove nothing about the keys and the click.
    ASSERT_FALSE(CompareImages(reference.start, reference.end).Same())
        << "the road changed nothing offscreen";

    // Start-up: the main window, with the About box above it holding the focus.
    StartProgram();
    if (HasFatalFailure()) return;
    const QString sound = tmp.filePath("sound.raw");
    const QRect aboutarea = aboutwin->rect.translated(-canvasorigin);
    EXPECT_TRUE(mainwin->rect.contains(aboutwin->rect))
        << "the About box is not above the main window";
    const QPoint centre = QRect(QPoint(0, 0), kScreen).center();
    EXPECT_LE((mainwin->rect.center() - centre).manhattanLength(), 2) << "main window not centred";
    EXPECT_LE((aboutwin->rect.center() - centre).manhattanLength(), 2) << "About box not centred";
    EXPECT_TRUE(ShowsPicture(main, reference.start, {aboutarea}, "e2e-start", 10000));

    CloseAbout();
    if (HasFatalFailure()) return;

    // Without a window manager nothing is sure to hand the focus back: the
    // user would click the window, the test gives it the focus directly.
    ASSERT_TRUE(Xdotool({"windowfocus", "--sync", QString::number(main)}));
    QStringList keys = {"key", "--delay", "20"};
    for (const UserStep& step : RoadKeys()) keys << step.xkey;
    ASSERT_TRUE(Xdotool(keys));
    const QPoint cell = canvasorigin + kFretCell;
    ASSERT_TRUE(
        Xdotool({"mousemove", QString::number(cell.x()), QString::number(cell.y()), "click", "1"}));

    // Return strums the fingering: nothing sounded before it, something after.
    const unsigned long diagrams = x->FindWindow("Diagrams", 5000);
    EXPECT_NE(diagrams, 0u) << "D did not open the Diagrams window";
    const qint64 beforereturn = QFileInfo(sound).size();
    EXPECT_EQ(SoundBytes(sound, 0, beforereturn), 0) << "sound before Return";
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    EXPECT_TRUE(WaitFor([&] { return SoundBytes(sound, beforereturn) > 0; }, 5000))
        << "Return wrote no sound to " << sound.toStdString();

    EXPECT_TRUE(ShowsPicture(main, reference.end, {}, "e2e-end", 5000));

    // A window manager comes up on the screen and closes the main window as
    // its close button would.
    Child wm("openbox", {"--sm-disable"}, x->Env(), tmp.path(), tmp.filePath("openbox.log"));
    ASSERT_TRUE(wm.Started());
    const QByteArray id = "0x" + QByteArray::number(qulonglong(main), 16).rightJustified(8, '0');
    ASSERT_TRUE(WaitFor([&] { return x->Tool("wmctrl", {"-l"}).out.contains(id); }, 5000))
        << "the window manager did not take the main window";
    ASSERT_TRUE(x->Tool("wmctrl", {"-i", "-c", QString::number(main)}).ok());
    const std::optional<int> status = program->WaitExit(10000);
    ASSERT_TRUE(status.has_value())
        << (program->Crashed() ? "the program crashed\n" : "the program did not end\n") << Log();
    EXPECT_EQ(*status, 0) << Log();
}

// A chord taken from the keyboard differs from the chord of the dots, which
// a repaint of the window would name instead. Resting the pointer on the
// Chord box shows the readings and moving on hides them without that
// repaint; a window of another program that covered the boxes still brings
// it when it goes.
TEST_F(ProgramOnX, RestingThePointerOnTheChordBoxLeavesTheChordFromTheKeys) {
    StartProgram();
    if (HasFatalFailure()) return;
    CloseAbout();
    if (HasFatalFailure()) return;
    // Tooltips come only to the active window.
    ASSERT_TRUE(Xdotool({"windowfocus", "--sync", QString::number(main)}));
    const QRect boxes(408, 370, 271, 84); // Chord and Inversion
    const QPoint offtheboxes(550, 525);
    const QImage start = Steady(main);

    // The keyboard cleared, then E, G and B: E minor, the dots still C major.
    ASSERT_TRUE(ClickAt(canvasorigin + QPoint(640, 250), 3));
    for (int keyx : {85, 139, 206}) ASSERT_TRUE(ClickAt(canvasorigin + QPoint(keyx, 320)));
    ASSERT_TRUE(MoveTo(canvasorigin + offtheboxes));
    const QImage entered = Steady(main);
    ASSERT_NE(entered.copy(boxes), start.copy(boxes)) << "the boxes do not name the keys' chord";

    ASSERT_TRUE(MoveTo(canvasorigin + QPoint(500, 385)));
    EXPECT_TRUE(WaitFor([&] { return !CompareImages(entered, Canvas(main)).Same(); }, 5000))
        << "no readings shown for the resting pointer";
    ASSERT_TRUE(MoveTo(canvasorigin + offtheboxes));
    EXPECT_TRUE(ShowsPicture(main, entered, {}, "e2e-readings-gone", 5000));
    Pause(300); // a repaint the window system asked for would have come by now
    EXPECT_TRUE(ShowsPicture(main, entered, {}, "e2e-readings-later", 0));

    {
        const QPoint at = canvasorigin + boxes.topLeft();
        Child cover(
            "xlogo",
            {"-geometry",
             QString("%1x%2+%3+%4").arg(boxes.width()).arg(boxes.height()).arg(at.x()).arg(at.y())},
            x->Env(), tmp.path(), tmp.filePath("xlogo.log"));
        ASSERT_TRUE(cover.Started());
        const unsigned long logo = x->FindWindow("xlogo", 5000);
        ASSERT_NE(logo, 0u);
        ASSERT_TRUE(WaitFor(
            [&] {
                const auto info = x->Info(logo);
                return info && info->viewable;
            },
            5000));
    }
    EXPECT_TRUE(WaitFor([&] { return Canvas(main).copy(boxes) == start.copy(boxes); }, 5000))
        << "uncovering the boxes did not name the chord of the dots again";
}

} // namespace
