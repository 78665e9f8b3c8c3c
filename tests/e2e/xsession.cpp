// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/xsession.h"

#include "tests/e2e/xwd.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace {

// A child goes with the test, however the test ends.
void DieWithParent() {
    // This runs in the child before the program is loaded, and the setting outlasts the exec. The
    // kernel ties it to the thread that started the child, so that thread must live as long as the
    // child is needed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

} // namespace

// Alternates up to 5 ms of event handling with 5 ms of sleep, so waiting does not keep a processor
// busy. With 0 it returns at once and handles no events.
void Pause(int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(5);
    }
}

Child::Child(const QString& program, const QStringList& args, const QProcessEnvironment& env,
             const QString& workdir, const QString& logfile) {
    proc.setProcessEnvironment(env);
    if (!workdir.isEmpty()) proc.setWorkingDirectory(workdir);
    if (!logfile.isEmpty()) {
        // Append mode keeps earlier text in the log and lets both streams share one file without
        // overwriting each other.
        proc.setStandardOutputFile(logfile, QIODevice::Append);
        proc.setStandardErrorFile(logfile, QIODevice::Append);
    }
    proc.setChildProcessModifier(DieWithParent);
    proc.start(program, args);
    started = proc.waitForStarted(5000);
}

// Asks the program to end, waits up to 3 seconds, then kills it. The second wait lets the process
// be reaped before proc is destroyed.
Child::~Child() {
    if (proc.state() == QProcess::NotRunning) return;
    proc.terminate();
    if (!proc.waitForFinished(3000)) {
        proc.kill();
        proc.waitForFinished(3000);
    }
}

bool Child::Running() const {
    return proc.state() != QProcess::NotRunning;
}

qint64 Child::Pid() const {
    return proc.processId();
}

std::optional<int> Child::WaitExit(int ms) {
    // waitForFinished returns false for a process that has already ended, so it is called only
    // while the process runs; otherwise an early exit would look like a timeout.
    if (Running() && !proc.waitForFinished(ms)) return std::nullopt;
    if (proc.exitStatus() != QProcess::NormalExit) return std::nullopt;
    return proc.exitCode();
}

// Tells apart the two cases in which WaitExit returns nothing: still running, or ended by a
// signal.
bool Child::Crashed() const {
    return !Running() && proc.exitStatus() == QProcess::CrashExit;
}

ToolResult RunTool(const QProcessEnvironment& env, const QString& program, const QStringList& args,
                   int ms) {
    ToolResult r;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setChildProcessModifier(DieWithParent);
    p.start(program, args);
    // The untouched result has finished false and status -1, so ok() is false for a program that
    // cannot be started.
    if (!p.waitForStarted(5000)) return r;
    r.finished = p.waitForFinished(ms);
    // A killed tool keeps finished false and gets status -1, but the output it wrote until then is
    // still returned.
    if (!r.finished) {
        p.kill();
        p.waitForFinished(2000);
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

XSession::XSession(const QString& tempdir, QSize screen, int ms) : dir(tempdir) {
    QDir(dir).mkpath("run");
    // Env() hands this folder out as XDG_RUNTIME_DIR, which must be open to its owner alone.
    QFile::setPermissions(dir + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // -displayfd: the server picks a free display itself and writes its
    // number once it accepts clients, so parallel tests never collide.
    const QStringList args = {"-displayfd",
                              "1",
                              "-screen",
                              "0",
                              QString("%1x%2x24").arg(screen.width()).arg(screen.height()),
                              "-nolisten",
                              "tcp",
                              "-noreset"};
    // The empty log file name leaves standard output as a pipe, and the display number is read
    // from that pipe below.
    server = std::make_unique<Child>("Xvfb", args, QProcessEnvironment::systemEnvironment(),
                                     QString(), QString());
    QProcess& p = server->process();
    p.setStandardErrorFile(QProcess::nullDevice());
    if (!server->Started()) {
        error = "Xvfb did not start";
        return;
    }
    QByteArray out;
    QDeadlineTimer deadline(ms);
    // The number may arrive in pieces, so reading goes on until the newline that ends it. A server
    // that exits early stops the loop before the deadline.
    while (!out.contains('\n') && !deadline.hasExpired() && server->Running()) {
        p.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        out += p.readAllStandardOutput();
    }
    bool ok = false;
    const int n = out.trimmed().toInt(&ok);
    // Returning here leaves display at -1, which is what makes Ready() false.
    if (!ok) {
        error = "Xvfb gave no display number within " + QString::number(ms) + " ms";
        return;
    }
    display = n;
}

// Destroying server runs Child's destructor, which stops Xvfb. Programs on this display should be
// gone before that, or they lose their connection.
XSession::~XSession() = default;

QProcessEnvironment XSession::Env() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // These three variables belong to the desktop the test was started from and could steer a
    // program away from the private display. The folders set below keep its cache and settings
    // apart from the user's own.
    env.remove("QT_QPA_PLATFORM");
    env.remove("XAUTHORITY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("DISPLAY", Display());
    env.insert("XDG_RUNTIME_DIR", dir + "/run");
    env.insert("XDG_CACHE_HOME", dir + "/cache");
    env.insert("XDG_CONFIG_HOME", dir + "/config");
    return env;
}

unsigned long XSession::FindWindow(const QString& title, int ms) const {
    QDeadlineTimer deadline(ms);
    // Escaping and anchoring make the title match as a whole: "About" does not find "About Qt".
    const QString pattern = "^" + QRegularExpression::escape(title) + "$";
    do {
        // The search runs at least once, even when ms is 0. One search may take up to 2 seconds,
        // so the call can last longer than ms.
        const ToolResult r = Tool("xdotool", {"search", "--name", pattern}, 2000);
        for (const QByteArray& line : r.out.split('\n')) {
            bool ok = false;
            const unsigned long id = line.trimmed().toULong(&ok);
            if (ok && id != 0) return id;
        }
        Pause(20);
    } while (!deadline.hasExpired());
    return 0;
}

std::optional<WindowInfo> XSession::Info(unsigned long window) const {
    const ToolResult r = Tool("xwininfo", {"-id", QString::number(window)});
    if (!r.ok()) return std::nullopt;
    const QString text = QString::fromLocal8Bit(r.out);
    // Reads the number after a label, so "Width: 640" gives 640; a label that is not found gives
    // 0. The match is case-sensitive, which keeps "Width" from matching the "Border width" line.
    auto field = [&](const char* name) {
        const QRegularExpression re(QString(name) + R"(:\s*(-?\d+))");
        const auto m = re.match(text);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    WindowInfo info;
    info.rect = QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                      field("Width"), field("Height"));
    info.viewable = text.contains("Map State: IsViewable");
    return info;
}

// A failed xwd run and a dump that ReadXwd turns down both give a null image.
QImage XSession::Grab(unsigned long window) const {
    const ToolResult r = Tool("xwd", {"-silent", "-id", QString::number(window)});
    if (!r.ok()) return {};
    return ReadXwd(r.out);
}
