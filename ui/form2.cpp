// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form2.h"

TForm2::TForm2(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Diagrams");
}
