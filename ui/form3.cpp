// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form3.h"

#include "ui/helppicture.h"
#include "ui/programicon.h"
#include "ui/windowplace.h"
#include "ui/windows.h"

#include <QHideEvent>
#include <QLabel>
#include <QPixmap>

// Shows one help picture in a fixed-size window, on a label that fills it. Construction, showing
// and a change of screen all go through MatchScreen, which has HelpPicture draw the image again
// only when the device pixel ratio differs.
TForm3::TForm3(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("Form3");
    setWindowTitle("Help");
    setWindowIcon(ProgramWindowIcon());
    setFixedSize(kHelpPictureWidth, kHelpPictureHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 0, kHelpPictureWidth, kHelpPictureHeight);
    MatchScreen();

    CentreOnScreen(this);
}

void TForm3::MatchScreen() {
    const qreal dpr = devicePixelRatioF();
    // The pixmap carries the ratio it was drawn for, so no separate field is needed; the null test
    // covers the first call. Going from ratio 1 to 2 doubles the pixels each way while the label
    // keeps its size.
    if (!Image1->pixmap().isNull() && qFuzzyCompare(Image1->pixmap().devicePixelRatio(), dpr))
        return;
    Image1->setPixmap(QPixmap::fromImage(HelpPicture(dpr)));
}

bool TForm3::event(QEvent* event) {
    // Moved to a screen of another device pixel ratio.
    if (event->type() == QEvent::ScreenChangeInternal) MatchScreen();
    return QWidget::event(event);
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    MatchScreen();
    // Later shows skip the centring, so a place the user moved the window to is not overridden.
    if (!placed) {
        CentreOnScreen(this); // again, now that the frame is known
        placed = true;
    }
}

// A spontaneous hide comes from the window system, such as minimising, and leaves the activation
// alone.
void TForm3::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hand the keys back to the main window, as a window manager would.
    if (!event->spontaneous() && Form1Widget && Form1Widget->isVisible())
        Form1Widget->activateWindow();
}
