// SPDX-License-Identifier: GPL-3.0-or-later
// Times the program's start-up from outside, as the user sees it: from the
// moment the process is started to the moment the X screen shows the main
// window's complete first picture. The main window opens centred on the
// screen, so the probe watches a centred rectangle a little larger than the
// window. A first run, left to settle, gives the finished picture; every
// timed run then polls the screen until it shows exactly that picture.
//
//   startup_probe [--runs N] [--settle MS] PROGRAM WORKDIR
//
// Needs DISPLAY (an otherwise empty X screen, no window manager) and runs
// on Qt's xcb platform.
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <vector>

namespace {

constexpr QSize kWatched{760, 640}; // the main window is 708 x 555 with its menu bar
constexpr int kTimeoutMs = 15000;

QRect Watched(const QScreen* screen) {
    const QRect s = screen->geometry();
    return QRect(s.center() - QPoint(kWatched.width() / 2, kWatched.height() / 2), kWatched);
}

QImage Grab(QScreen* screen, const QRect& r) {
    return screen->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool Same(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    const auto bytes = static_cast<std::size_t>(a.width()) * 4;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) != 0) return false;
    return true;
}

bool Empty(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != first) return false;
    }
    return true;
}

void Stop(QProcess& p) {
    p.kill();
    p.waitForFinished(5000);
}

// Waits until the program's windows have left the screen.
bool WaitEmpty(QScreen* screen, const QRect& r) {
    QElapsedTimer t;
    t.start();
    while (!Empty(Grab(screen, r))) {
        if (t.elapsed() > kTimeoutMs) return false;
        QThread::msleep(10);
    }
    return true;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"runs", "timed runs (default 11)", "N", "11"});
    parser.addOption({"settle", "ms the first run is left to settle (default 3000)", "MS", "3000"});
    parser.addPositionalArgument("program", "the program to start");
    parser.addPositionalArgument("workdir", "its working folder");
    parser.process(app);
    const QStringList pos = parser.positionalArguments();
    if (pos.size() != 2) parser.showHelp(2);
    const int runs = std::max(1, parser.value("runs").toInt());
    const int settle = std::max(100, parser.value("settle").toInt());

    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect r = Watched(screen);
    if (!WaitEmpty(screen, r)) {
        std::fprintf(stderr, "startup_probe: the screen is not empty\n");
        return 1;
    }

    QProcess program;
    program.setWorkingDirectory(pos[1]);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.setStandardOutputFile(QProcess::nullDevice());
    // The program goes with the probe, however the probe ends.
    program.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });

    // The finished picture, from a run left alone long enough.
    program.start(pos[0], {});
    if (!program.waitForStarted(5000)) {
        std::fprintf(stderr, "startup_probe: cannot start %s\n", qPrintable(pos[0]));
        return 1;
    }
    QThread::msleep(static_cast<unsigned long>(settle));
    const QImage finished = Grab(screen, r);
    Stop(program);
    if (Empty(finished)) {
        std::fprintf(stderr, "startup_probe: no window within %d ms\n", settle);
        return 1;
    }

    std::vector<double> shown, complete, poll;
    for (int i = 0; i < runs; ++i) {
        if (!WaitEmpty(screen, r)) {
            std::fprintf(stderr, "startup_probe: the last run's windows stayed on the screen\n");
            return 1;
        }
        QElapsedTimer t;
        t.start();
        program.start(pos[0], {});
        double first = -1;
        bool done = false;
        while (!done && t.elapsed() < kTimeoutMs) {
            const qint64 before = t.nsecsElapsed();
            const QImage now = Grab(screen, r);
            poll.push_back(static_cast<double>(t.nsecsElapsed() - before) / 1e6);
            const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
            if (first < 0 && !Empty(now)) first = ms;
            if (Same(now, finished)) {
                done = true;
                shown.push_back(first);
                complete.push_back(ms);
                std::printf(
                    "run %2d: window on the screen %6.1f ms, first paint complete %6.1f ms\n",
                    i + 1, first, ms);
            } else {
                QThread::msleep(1);
            }
        }
        Stop(program);
        if (!done) {
            std::fprintf(stderr, "startup_probe: run %d never showed the finished picture\n",
                         i + 1);
            return 1;
        }
    }
    std::printf("median of %d runs: window on the screen %.1f ms, first paint complete %.1f ms "
                "(min %.1f, max %.1f); one look at the screen takes %.1f ms\n",
                runs, Median(shown), Median(complete),
                *std::min_element(complete.begin(), complete.end()),
                *std::max_element(complete.begin(), complete.end()), Median(poll));
    return 0;
}
