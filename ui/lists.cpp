// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lists.h"

#include "logic/glue.h"
#include "logic/lists.h"
#include "model/globals.h"

#include <QListWidget>

namespace {

// Connects the four selection lists to the Logic code that applies a picked entry. A step works
// out a new entry and selects it, a click takes the entry already selected, and both end in Pick.
// The widget pointers are shared state, set by UseMainLists and cleared by ForgetMainLists. Widget
// rows count from 0 but entries from 1, so each crossing adds or subtracts 1.
struct MainLists {
    QListWidget* root = nullptr;
    QListWidget* chord = nullptr;
    QListWidget* scale = nullptr;
    QListWidget* tuning = nullptr;
} lists;

bool Ready() {
    // UseMainLists stores the four pointers together, so root alone can answer for them.
    return lists.root != nullptr;
}

// Every list handler: the entry picked is applied, then the keyboard goes
// back to ListBox5.
void Pick(int entry, void (*apply)(int)) {
    apply(entry);
    Logic::Glue().ReturnKeyboardFocus();
}

// A step of list, which has count entries, in direction.
void StepList(QListWidget* list, int count, Logic::ListDirection direction, void (*apply)(int)) {
    if (!Ready()) return;
    // Row 2 is passed as entry 3; with nothing selected, -1 becomes entry 0.
    const int entry = Logic::StepEntry(SelectedIndex(list) + 1, count, direction);
    // An entry of 0 or less leaves the highlight alone, yet still reaches apply below.
    if (entry > 0) SelectIndex(list, entry - 1);
    Pick(entry, apply);
}

// A click on list: its selected entry.
void ClickList(QListWidget* list, void (*apply)(int)) {
    if (!Ready()) return;
    Pick(SelectedIndex(list) + 1, apply);
}

} // namespace

void UseMainLists(QListWidget* root, QListWidget* chord, QListWidget* scale, QListWidget* tuning) {
    lists = {root, chord, scale, tuning};
}

void ForgetMainLists() {
    lists = {};
}

void StepRoot(Logic::ListDirection direction) {
    StepList(lists.root, 12, direction, Logic::ApplyRoot);
}

void StepChord(Logic::ListDirection direction) {
    StepList(lists.chord, Globals::chordcount, direction, Logic::ApplyChord);
}

void StepScale(Logic::ListDirection direction) {
    StepList(lists.scale, Globals::scalecount, direction, Logic::ApplyScale);
}

void StepTuning(Logic::ListDirection direction) {
    StepList(lists.tuning, Globals::tuningcount, direction, Logic::ApplyTuning);
}

void ListBox1Click() {
    ClickList(lists.root, Logic::ApplyRoot);
}

void ListBox2Click() {
    ClickList(lists.chord, Logic::ApplyChord);
}

void ListBox3Click() {
    ClickList(lists.scale, Logic::ApplyScale);
}

void ListBox4Click() {
    ClickList(lists.tuning, Logic::ApplyTuning);
}

void ToggleMode() {
    if (Ready()) Logic::ToggleMode();
}
