// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/lists.h"
#include "ui/listselection.h"

// The four selection lists of the main window and the mode switch.
void StepRoot(Logic::ListDirection direction);
void StepChord(Logic::ListDirection direction);
void StepScale(Logic::ListDirection direction);
void StepTuning(Logic::ListDirection direction);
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
