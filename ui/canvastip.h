// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QLabel>
#include <QRect>
#include <QString>
#include <QTimer>

// What a tooltip over a point of the canvas says, and the area it is about:
// it stays while the pointer does not leave that area.
struct TipText {
    QString text;
    QRect area;
};

// A tooltip drawn inside the main window, over the canvas, instead of in a
// window of its own: showing, moving and hiding it repaints only the canvas
// pixels it covers, from the canvas, so the window system never sees the
// main window uncovered. It looks and goes like the desktop's tooltips: on
// a key, a press, the wheel, the pointer leaving its area, the window losing
// the focus, or after a while.
class CanvasTip : public QLabel {
    Q_OBJECT
  public:
    explicit CanvasTip(QWidget* canvas);

    // Shows tip for a pointer resting at pos (canvas pixels); an empty text hides it.
    void ShowFor(const QPoint& pos, const TipText& tip);
    void Dismiss();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Place(const QPoint& pos);

    QRect area;
    QTimer expiry;
};
