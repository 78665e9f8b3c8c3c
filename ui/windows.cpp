// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/windows.h"

#include <QCoreApplication>

// Holds the shared window pointers, null until the windows are created, and the default way to
// end.
TForm1* Form1 = nullptr;
TAboutBox* AboutBox = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
QWidget* Form1Widget = nullptr;

std::function<void(int)> EndApplication = [](int status) { QCoreApplication::exit(status); };
