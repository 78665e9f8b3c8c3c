// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A private X server for one test, and the outside programs that drive it.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A program started by the test. It is ended when this goes (asked first,
// then killed), and the kernel ends it too should the test itself die.
class Child {
  public:
    Child(const QString& program, const QStringList& args, const QProcessEnvironment& env,
          const QString& workdir, const QString& logfile);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return started; }
    bool Running() const;
    qint64 Pid() const;
    // The exit status once the program ended by itself within ms; nothing
    // when it is still running or was ended by a signal.
    std::optional<int> WaitExit(int ms);
    bool Crashed() const;
    QProcess& process() { return proc; }

  private:
    QProcess proc;
    bool started = false;
};

struct ToolResult {
    bool finished = false; // ended by itself within the time allowed
    int status = -1;
    QByteArray out;
    QByteArray err;
    bool ok() const { return finished && status == 0; }
};

// Runs a short outside program to its end, killed after ms.
ToolResult RunTool(const QProcessEnvironment& env, const QString& program, const QStringList& args,
                   int ms = 5000);

// Where a top-level window is on the screen and whether it is shown.
struct WindowInfo {
    QRect rect; // absolute screen pixels of the client area
    bool viewable = false;
};

// Xvfb on a display number of its own, with the environment for programs
// that are to run on it.
class XSession {
  public:
    // Starts the server; Ready() tells whether it came up within ms.
    XSession(const QString& tempdir, QSize screen, int ms = 10000);
    ~XSession();

    bool Ready() const { return display >= 0; }
    const QString& Error() const { return error; }
    QString Display() const { return ":" + QString::number(display); }
    // The system's environment pointed at this display and the temp folder,
    // with no platform forced on Qt.
    QProcessEnvironment Env() const;

    ToolResult Tool(const QString& program, const QStringList& args, int ms = 5000) const {
        return RunTool(Env(), program, args, ms);
    }

    // The first window whose title is exactly title, polled for up to ms; 0 if none.
    unsigned long FindWindow(const QString& title, int ms) const;
    std::optional<WindowInfo> Info(unsigned long window) const;
    // The window's pixels as they are on the screen now.
    QImage Grab(unsigned long window) const;

  private:
    std::unique_ptr<Child> server;
    QString dir;
    int display = -1;
    QString error;
};

// Sleeps while the event loop keeps running, so windows in this process
// stay alive; never longer than ms.
void Pause(int ms);
