// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "canvas/canvas.h"
#include "ui/canvastip.h"

#include <QWidget>

#include <functional>

class QPaintEvent;
class QMouseEvent;

// The main window's drawing surface on the screen: a widget of exactly the
// canvas's size that owns the canvas, makes it the one the drawing procedures
// use, and shows what they draw. Nothing is retained but the picture itself,
// so a paint event only copies the changed part of the image to the screen.
class CanvasView : public QWidget {
    Q_OBJECT
  public:
    explicit CanvasView(QWidget* parent = nullptr);
    ~CanvasView() override;

    Canvas& canvas() { return surface; }
    const Canvas& canvas() const { return surface; }

    // A mouse press on the surface itself (not on a child control), in
    // canvas pixels; the main window installs its mouse-down handler here.
    std::function<void(Qt::MouseButton, int, int)> onMousePress;
    // The tooltip for a canvas point, or an empty text for none.
    std::function<TipText(int, int)> tooltipAt;
    CanvasTip* tip() const { return tipoverlay; }

    // Brings the canvas to the screen's device pixel ratio. True when it
    // changed, leaving a blank picture that the owner must draw again.
    bool MatchScreen();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    Canvas surface;
    CanvasTip* tipoverlay;
};
