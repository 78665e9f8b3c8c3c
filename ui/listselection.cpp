// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/listselection.h"

#include <QListWidget>

// Reads the highlighted row from the selection model, not the current row; SelectIndex moves both
// together.
int SelectedIndex(const QListWidget* list) {
    if (!list) return -1;
    const auto rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SelectIndex(QListWidget* list, int index) {
    // An index outside the list leaves its selection unchanged.
    if (!list || index < 0 || index >= list->count()) return;
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}
