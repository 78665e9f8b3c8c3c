// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form3.h"

#include "ui/helppicture.h"
#include "ui/programicon.h"
#include "ui/windowplace.h"
#include "ui/windows.h"

#include <QHideEvent>
#include <QLabel>
#include <QPixmap>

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
    Image1->setPixmap(QPixmap::fromImage(HelpPicture()));

    CentreOnScreen(this);
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!placed) {
        CentreOnScreen(this); // again, now that the frame is known
        placed = true;
    }
}

void TForm3::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Hand the keys back to the main window, as a window manager would.
    if (!event->spontaneous() && Form1Widget && Form1Widget->isVisible())
        Form1Widget->activateWindow();
}
