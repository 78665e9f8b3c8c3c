// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>

// The program's four windows, one instance each, created at start-up in this
// order and living until the program ends.
class TForm1;
class TAboutBox;
class TForm2;
class TForm3;

extern TForm1* Form1;
extern TAboutBox* AboutBox;
extern TForm2* Form2;
extern TForm3* Form3;

class QWidget;
// Form1 seen as a plain widget (its caption, its focus), for modules that
// do not need the whole main window class.
extern QWidget* Form1Widget;

// Ends the event loop with the given status once the main window closes;
// tests install their own.
extern std::function<void(int)> EndApplication;
