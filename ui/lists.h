// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/listselection.h"

// The four selection lists of the main window and the mode switch.
// A direction is 1 (up, the previous item) or 2 (down, the next item).
void StepRoot(int direction);
void StepChord(int direction);
void StepScale(int direction);
void StepTuning(int direction);
void ToggleMode();

// Click handlers of ListBox1 to ListBox4: the user picked the selected item.
void ListBox1Click();
void ListBox2Click();
void ListBox3Click();
void ListBox4Click();

// The main window's lists the handlers step: ListBox1 to ListBox4, given
// once the window has started; until then, and after ForgetMainLists, every
// handler does nothing.
void UseMainLists(QListWidget* root, QListWidget* chord, QListWidget* scale, QListWidget* tuning);
void ForgetMainLists();
