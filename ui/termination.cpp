// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/termination.h"

#include "ui/windows.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Turns SIGTERM and SIGINT into an ordinary closing of windows. The handler only writes a byte to
// one end of a socket pair; a notifier on the other end wakes the event loop, which runs EndNow. A
// byte written before the notifier exists waits in the socket.
int wakeup[2] = {-1, -1};

// Only async-signal-safe work here: the event loop does the rest.
void OnSignal(int) {
    // write can change the errno that the interrupted code is about to read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(wakeup[0], &byte, 1);
    errno = saved;
}

void EndNow() {
    // One modal goes per pass: with a file dialog over a message box, the third pass closes the
    // main window.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // Then whatever stood behind it, once its own event loop has ended.
        if (!modal->isVisible()) QMetaObject::invokeMethod(qApp, EndNow, Qt::QueuedConnection);
        return;
    }
    if (Form1Widget) Form1Widget->close();
}

} // namespace

void CatchTerminationRequests() {
    if (wakeup[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wakeup) != 0) return;
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void EndOnTerminationRequest() {
    if (wakeup[1] < 0) return;
    auto* notifier = new QSocketNotifier(wakeup[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte;
        // Takes one byte per activation; any left over activate the notifier again.
        [[maybe_unused]] auto n = ::read(wakeup[1], &byte, 1);
        EndNow();
    });
}

#else

void CatchTerminationRequests() {}
void EndOnTerminationRequest() {}

#endif
