// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keypreview.h"

#include "ui/keymap.h"

#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget* w) : QObject(w), window(w) {}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver->window() != window) return false;
    const bool propagated =
        event == lastevent && lastreceiver && receiver == lastreceiver->parentWidget();
    lastevent = event;
    lastreceiver = receiver;
    if (!propagated) FormKeyDown(VirtualKey(static_cast<QKeyEvent*>(event)));
    return false; // the key goes on to the focused control
}
