// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/keypreview.h"

#include "ui/keymap.h"

#include <QKeyEvent>
#include <QWidget>

KeyPreview::KeyPreview(QWidget* w) : QObject(w), window(w) {}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    // A new key press always comes after the release of the last one or its
    // shortcut check; a press that travels up to the parents comes alone.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ShortcutOverride) {
        lastevent = nullptr;
        lastreceiver = nullptr;
        return false;
    }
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
