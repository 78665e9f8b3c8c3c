// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/form3.h"

TForm3::TForm3(QWidget* parent) : QWidget(parent) { setWindowTitle("Help"); }
