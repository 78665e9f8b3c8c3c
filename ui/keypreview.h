// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QObject>

class QWidget;

// The main window's key preview: every key press meant for the window or any
// of its controls reaches FormKeyDown first, and then still goes on to the
// control that has the focus.
class KeyPreview : public QObject {
    Q_OBJECT
  public:
    explicit KeyPreview(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* window;
    // A key press that no control takes travels up through the parents, and
    // the application's filter sees it at every step: the same event arriving
    // at the parent of its last receiver is that walk, not a new key press.
    const QEvent* lastevent = nullptr;
    QWidget* lastreceiver = nullptr;
};
