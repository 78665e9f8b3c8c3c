// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>

class QListWidget;
class QMouseEvent;
class QPoint;

// The mouse on a selection list. Only the left button picks an item: while it
// is down the highlight follows the item under the pointer, and when it comes
// up the item last under the pointer is selected and the list's click handler
// runs once for it. Presses of the other buttons change nothing, not even the
// focus, on the items or on the scroll bar. The program's own selection is the list's current item;
// the highlight only parts from it while the left button is down.
class ListClicks : public QObject {
  public:
    // Takes over the mouse of list; handler is its click handler.
    static void Attach(QListWidget* list, void (*handler)());

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ListClicks(QListWidget* list, void (*handler)());
    bool Mouse(QMouseEvent* event);
    // Swallows a press or release of any button but the left one.
    bool OtherButtons(QEvent* event);
    void Press(const QPoint& pos);
    void Follow(const QPoint& pos);
    void Release();
    void Cancel();
    void ReturnFocus();
    void FocusChanged(QWidget* old, QWidget* now);

    QListWidget* list;
    QWidget* viewport;
    void (*handler)();
    bool pressed = false;
    int picked = -1; // the row under the pointer while the left button is down
    // Where the focus was before a press handed it to the list, which the
    // window does for every button before the press reaches the list.
    QPointer<QWidget> focusbefore;
    bool focusfrompress = false;
};
