// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <functional>
#include <string>

// The few things the logic needs from the application around it: the modal
// message box of a fatal fault. The window program installs a real message
// box; tests and the command-line tool install their own.
namespace App {

constexpr const char* kTitle = "Sorvanto";

// Shows text (code page 1252) in a modal message box titled kTitle, with one OK button.
extern std::function<void(const std::string&)> showMessage;

inline void ShowMessage(const std::string& text) {
    if (showMessage) showMessage(text);
}

// Ends the program at once with the given exit status; tests install their
// own to observe it. The default is std::exit.
extern std::function<void(int)> terminate;

inline void Terminate(int status) {
    terminate(status);
}

} // namespace App
