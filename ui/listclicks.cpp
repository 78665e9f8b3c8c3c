// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/listclicks.h"

#include "ui/listselection.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>

#include <utility>

void ListClicks::Attach(QListWidget* list, void (*handler)()) {
    auto* clicks = new ListClicks(list, handler);
    list->viewport()->installEventFilter(clicks);
    // The scroll bar scrolls with the left button only, and offers no menu.
    list->verticalScrollBar()->installEventFilter(clicks);
    list->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
    connect(qApp, &QApplication::focusChanged, clicks, &ListClicks::FocusChanged);
}

ListClicks::ListClicks(QListWidget* l, void (*h)())
    : QObject(l), list(l), viewport(l->viewport()), handler(h) {}

void ListClicks::FocusChanged(QWidget* old, QWidget* now) {
    if (now == list) {
        focusbefore = old;
        focusfrompress = true;
    } else if (old == list) {
        focusfrompress = false;
    }
}

bool ListClicks::eventFilter(QObject* watched, QEvent* event) {
    // Asked while the list is taken down too, when it is a list no more.
    if (watched != viewport) return OtherButtons(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        return Mouse(static_cast<QMouseEvent*>(event));
    case QEvent::EnabledChange:
    case QEvent::Hide:
        // A list disabled or hidden under the pointer gets no release.
        Cancel();
        return false;
    default:
        return false;
    }
}

bool ListClicks::OtherButtons(QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) return false;
    const bool focusgiven = std::exchange(focusfrompress, false);
    if (type != QEvent::MouseButtonRelease && focusgiven && list->hasFocus()) ReturnFocus();
    event->accept();
    return true;
}

bool ListClicks::Mouse(QMouseEvent* event) {
    // A disabled list still shows its events to the filters, and takes none.
    if (!list->isEnabled()) return false;
    const QPoint pos = event->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() != Qt::LeftButton) return OtherButtons(event);
        focusfrompress = false;
        Press(pos);
        break;
    case QEvent::MouseMove:
        if (pressed && (event->buttons() & Qt::LeftButton)) Follow(pos);
        break;
    default:
        if (pressed && event->button() == Qt::LeftButton) Release();
        break;
    }
    // The list's own handling would move the selection for any button.
    event->accept();
    return true;
}

void ListClicks::Press(const QPoint& pos) {
    // As a click into a list does: below the last item the list keeps it.
    list->setFocus(Qt::MouseFocusReason);
    pressed = true;
    picked = -1;
    Follow(pos);
}

void ListClicks::Follow(const QPoint& pos) {
    // Outside the list, or below its last item, the last item touched stays.
    if (!viewport->rect().contains(pos)) return;
    const QListWidgetItem* item = list->itemAt(pos);
    if (!item) return;
    const int row = list->row(item);
    if (row == picked) return;
    picked = row;
    // Highlighted only: the current item, and with it the scroll position,
    // waits for the release, so the rows stay put under the pointer.
    list->selectionModel()->select(list->model()->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect);
}

void ListClicks::Release() {
    pressed = false;
    if (picked < 0) return;
    SelectIndex(list, picked);
    picked = -1;
    handler();
}

void ListClicks::ReturnFocus() {
    if (focusbefore)
        focusbefore->setFocus(Qt::OtherFocusReason);
    else
        list->clearFocus();
}

void ListClicks::Cancel() {
    if (!pressed) return;
    pressed = false;
    picked = -1;
    SelectIndex(list, list->currentRow());
}
