// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "model/globals.h"

// What the music logic needs from the windows around it. The program's
// windows provide it; without windows (tests, the command-line tool) the
// headless glue below stands in.
namespace Logic {

struct WindowGlue {
    virtual ~WindowGlue() = default;
    // Makes the Diagrams window visible; when it was hidden, its show handler
    // clears the text first (ClearDiagrams).
    virtual void ShowDiagramWindow() = 0;
    // Hands the keyboard back to the main window (its empty ListBox5), so the
    // next key reaches the key handler.
    virtual void ReturnKeyboardFocus() = 0;
    // Selects the first item of every list and lets the lists of mode take
    // clicks: Basic Chords in chord mode, Basic Scales in scale mode.
    virtual void ResetLists(Globals::Mode mode) = 0;
};

// Glue without windows: a visibility flag.
struct HeadlessGlue : WindowGlue {
    bool diagramsvisible = false;
    void ShowDiagramWindow() override;
    void ReturnKeyboardFocus() override {}
    void ResetLists(Globals::Mode) override {}
};

WindowGlue& Glue();
// Installs g (nullptr puts the headless glue back).
void SetGlue(WindowGlue* g);
HeadlessGlue& Headless();

} // namespace Logic
