// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/glue.h"

// What the music logic needs from the windows, served by the real windows.
class FormGlue : public Logic::WindowGlue {
  public:
    // The selection of the Basic Scales list, -1 when it has none.
    int ScaleListIndex() override;
    // Makes the Diagrams window visible; its own show handler clears it when
    // it was hidden.
    void ShowDiagramWindow() override;
    // Gives the keyboard back to the main window and its empty ListBox5, so
    // the next key reaches the key handler and moves no visible list.
    void FocusListBox5() override;
    void ResetLists(int mode) override;
};
