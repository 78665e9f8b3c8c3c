// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/termination.h"

#include <QPointer>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int wakeup[2] = {-1, -1};

// Only async-signal-safe work here: the event loop does the rest.
void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] auto n = ::write(wakeup[0], &byte, 1);
}

} // namespace

void CloseOnTerminationRequest(QWidget* mainwindow) {
    if (wakeup[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, wakeup) != 0) return;
    auto* notifier = new QSocketNotifier(wakeup[1], QSocketNotifier::Read, mainwindow);
    QPointer<QWidget> target(mainwindow);
    QObject::connect(notifier, &QSocketNotifier::activated, mainwindow, [target] {
        char byte;
        [[maybe_unused]] auto n = ::read(wakeup[1], &byte, 1);
        if (target) target->close();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

#else

void CloseOnTerminationRequest(QWidget*) {}

#endif
