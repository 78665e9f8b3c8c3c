// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QListWidget;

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

// The selected item of a list (from 0), -1 when it has none.
int SelectedIndex(const QListWidget* list);
// Selects item index of a list from the program; never runs its click handler.
void SelectIndex(QListWidget* list, int index);
