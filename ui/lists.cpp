// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lists.h"

#include "logic/glue.h"
#include "logic/lists.h"
#include "model/globals.h"
#include "ui/form1.h"
#include "ui/windows.h"

#include <QListWidget>

namespace {

bool Ready() {
    return Form1 && Form1->Started();
}

// Every list handler: the entry picked is applied, then the keyboard goes
// back to ListBox5.
void Pick(int entry, void (*apply)(int)) {
    apply(entry);
    Logic::Glue().FocusListBox5();
}

// A step of list, which has count entries, in direction.
void StepList(QListWidget* list, int count, int direction, void (*apply)(int)) {
    if (!Ready()) return;
    const int entry = Logic::StepEntry(SelectedIndex(list) + 1, count, direction);
    if (entry > 0) SelectIndex(list, entry - 1);
    Pick(entry, apply);
}

// A click on list: its selected entry.
void ClickList(QListWidget* list, void (*apply)(int)) {
    if (!Ready()) return;
    Pick(SelectedIndex(list) + 1, apply);
}

} // namespace

int SelectedIndex(const QListWidget* list) {
    if (!list) return -1;
    const auto rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void SelectIndex(QListWidget* list, int index) {
    if (!list || index < 0 || index >= list->count()) return;
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void StepRoot(int direction) {
    StepList(Form1 ? Form1->ListBox1 : nullptr, 12, direction, Logic::ApplyRoot);
}

void StepChord(int direction) {
    StepList(Form1 ? Form1->ListBox2 : nullptr, Globals::chordcount, direction, Logic::ApplyChord);
}

void StepScale(int direction) {
    StepList(Form1 ? Form1->ListBox3 : nullptr, Globals::scalecount, direction, Logic::ApplyScale);
}

void StepTuning(int direction) {
    StepList(Form1 ? Form1->ListBox4 : nullptr, Globals::tuningcount, direction,
             Logic::ApplyTuning);
}

void ListBox1Click() {
    ClickList(Form1 ? Form1->ListBox1 : nullptr, Logic::ApplyRoot);
}

void ListBox2Click() {
    ClickList(Form1 ? Form1->ListBox2 : nullptr, Logic::ApplyChord);
}

void ListBox3Click() {
    ClickList(Form1 ? Form1->ListBox3 : nullptr, Logic::ApplyScale);
}

void ListBox4Click() {
    ClickList(Form1 ? Form1->ListBox4 : nullptr, Logic::ApplyTuning);
}

void ToggleMode() {
    if (Ready()) Logic::ToggleMode();
}
