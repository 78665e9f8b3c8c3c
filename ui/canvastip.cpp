// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/canvastip.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleOption>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

namespace {

// Where the desktop's tooltips sit from the pointer: below it, clear of the cursor.
constexpr QPoint kBelowPointer(2, 16);
// Gap between the pointer and the tip's lower edge when the tip is flipped above it: pointer y 300
// and a tip 20 high put the top at 276.
constexpr int kAbovePointer = 4;

} // namespace

CanvasTip::CanvasTip(QWidget* canvas) : QLabel(canvas) {
    setTextFormat(Qt::PlainText);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setIndent(1);
    // The pointer goes through it to the canvas, which keeps asking for tips.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    expiry.setSingleShot(true);
    connect(&expiry, &QTimer::timeout, this, &CanvasTip::Dismiss);
}

void CanvasTip::ShowFor(const QPoint& pos, const TipText& tip) {
    if (tip.text.isEmpty()) return Dismiss();
    // Taken over even when the text is unchanged, because the mouse-move test in eventFilter goes
    // by the latest area.
    area = tip.area;
    // The same tip again stays where it is, as the desktop's do.
    if (isVisible() && text() == tip.text) return expiry.start();
    setText(tip.text);
    adjustSize();
    Place(pos);
    raise();
    if (!isVisible()) {
        show();
        // The filter sits on the application, since the keys and presses that end the tip go to
        // other widgets. Dismiss takes it off again.
        qApp->installEventFilter(this);
    }
    // Longer texts get longer to be read: 50 characters give 12000 ms. The argument-less start()
    // above reuses this interval.
    expiry.start(10000 + 40 * int(tip.text.size()));
}

void CanvasTip::Dismiss() {
    expiry.stop();
    if (!isVisible()) return;
    qApp->removeEventFilter(this);
    hide();
}

void CanvasTip::Place(const QPoint& pos) {
    const QRect canvas = parentWidget()->rect();
    QPoint at = pos + kBelowPointer;
    // QRect's bottom() is the last row inside, hence the + 1. On a canvas 400 high, a tip 20 high
    // for y 380 would end at 416, so it goes to 356 instead.
    if (at.y() + height() > canvas.bottom() + 1) at.setY(pos.y() - kAbovePointer - height());
    // The inner max keeps clamp's upper bound from falling below 0 when the tip is wider than the
    // canvas; such a tip starts at the left edge.
    at.setX(std::clamp(at.x(), 0, std::max(0, canvas.width() - width())));
    at.setY(std::max(0, at.y()));
    move(at);
}

void CanvasTip::paintEvent(QPaintEvent* event) {
    {
        // The block ends this painter before QLabel::paintEvent opens its own: a widget takes one
        // active painter at a time.
        QStylePainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        painter.drawPrimitive(QStyle::PE_PanelTipLabel, frame);
    }
    QLabel::paintEvent(event);
}

bool CanvasTip::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        Dismiss();
        break;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        // The event may be addressed to any widget, so its global position is mapped to the
        // canvas, the coordinates area is in.
        const QPoint at = parentWidget()->mapFromGlobal(move->globalPosition().toPoint());
        if (!area.contains(at)) Dismiss();
        break;
    }
    case QEvent::Leave:
    case QEvent::WindowDeactivate:
        if (watched == parentWidget() || watched == window()) Dismiss();
        break;
    default:
        break;
    }
    // Nothing is swallowed: the key or press that hides the tip still reaches its target.
    return false;
}
