// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/windows.h"

#include <string>

// The program's start-up: the application object, the four windows in their
// order, then the event loop. Returns the exit status.
int RunProgram(int argc, char** argv);

// Creates the four windows in their order: the main window (which loads the
// library as it is shown), the About box above it, then the hidden Diagrams
// and Help windows; connects the main window's keys and lists and the music
// logic to them. The main window's first paint waits for the event loop.
void CreateWindows();
// Deletes the four windows, last created first, and unhooks the logic.
void DestroyWindows();

// The modal message box of a fatal fault: titled "Sorvanto", one OK button,
// the text given in code page 1252.
void ShowMessageBox(const std::string& text);
