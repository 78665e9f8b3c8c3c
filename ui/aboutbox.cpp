// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/aboutbox.h"

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) { setWindowTitle("About"); }
