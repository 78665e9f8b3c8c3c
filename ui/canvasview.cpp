// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/canvasview.h"

#include "gfx/gfx.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

CanvasView::CanvasView(QWidget* parent)
    : QWidget(parent), surface(parent ? parent->devicePixelRatioF() : 1),
      tipoverlay(new CanvasTip(this)) {
    setFixedSize(Canvas::kWidth, Canvas::kHeight);
    // The picture only changes where something was drawn: Qt need not repaint
    // the rest when the window is uncovered or moved.
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    surface.onChanged = [this](const QRect& r) { update(r); };
    Gfx::canvas = &surface;
}

CanvasView::~CanvasView() {
    if (Gfx::canvas == &surface) Gfx::canvas = nullptr;
    surface.onChanged = nullptr;
}

bool CanvasView::MatchScreen() {
    const qreal dpr = devicePixelRatioF();
    if (qFuzzyCompare(dpr, surface.Scale())) return false;
    surface.SetScale(dpr);
    return true;
}

void CanvasView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    // The image holds device pixels: the same part of it, one to one.
    const qreal s = surface.Scale();
    painter.drawImage(QRectF(dirty), surface.image(),
                      QRectF(dirty.x() * s, dirty.y() * s, dirty.width() * s, dirty.height() * s));
}

void CanvasView::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (onMousePress) onMousePress(event->button(), p.x(), p.y());
    event->accept();
}

bool CanvasView::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const TipText tip = tooltipAt ? tooltipAt(help->pos().x(), help->pos().y()) : TipText{};
    tipoverlay->ShowFor(help->pos(), tip);
    if (tip.text.isEmpty()) event->ignore();
    return true;
}
