// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup.h"

#include <QApplication>
#include <QMainWindow>

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Sorvanto");
    QMainWindow w;
    w.setWindowTitle("Sorvanto 32");
    w.resize(708, 536);
    w.show();
    return app.exec();
}
