// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QListWidget;

// The selection of a list as the program reads and sets it.

// The selected item of a list (from 0), -1 when it has none.
int SelectedIndex(const QListWidget* list);
// Selects item index of a list from the program; never runs its click handler.
void SelectIndex(QListWidget* list, int index);
