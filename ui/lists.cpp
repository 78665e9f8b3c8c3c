// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/lists.h"

#include "gfx/gfx.h"
#include "logic/entry.h"
#include "logic/glue.h"
#include "logic/naming.h"
#include "logic/openstring.h"
#include "logic/scale.h"
#include "logic/search.h"
#include "model/globals.h"
#include "model/notes.h"
#include "ui/form1.h"
#include "ui/windows.h"

#include <QListWidget>

#include <algorithm>

using namespace Globals;

namespace {

constexpr int kTuningX = 685;

// The list's current entry after one step in direction: 1 goes up, 2 down,
// and at either end the list stays on its entry, which is then applied
// again. Entries count from 1; 0 when the list is empty.
int IndexStep(QListWidget* list, int count, int direction) {
    if (count < 1) return 0;
    int c = SelectedIndex(list) + 1;
    int d = 0;
    if (direction == 1 && c > 1)
        d = -1;
    else if (direction == 2 && c < count)
        d = 1;
    // A list without a selection starts again from its first entry.
    c = std::clamp(c + d, 1, count);
    SelectIndex(list, c - 1);
    return c;
}

int Clicked(QListWidget* list) {
    return SelectedIndex(list) + 1;
}

void FocusListBox5() {
    Logic::Glue().FocusListBox5();
}

void TransposeChord(int from, int to) {
    NoteSet moved;
    for (int m = 1; m <= 12; ++m)
        if (chordset.has(m)) moved.add(Notes::Transpose(m, to - from));
    chordset = moved;
}

void ShowChord() {
    Logic::NameChord(1);
    Logic::NameChord(2);
    Logic::ShowChordOnFretboard();
    Logic::ShowChordOnKeyboard();
}

void RewriteTuningName(int s) {
    Gfx::WriteText(kTuningX, Logic::StringRow(s), "  ");
    Gfx::WriteText(kTuningX, Logic::StringRow(s), notename[tuning[s]]);
}

void ApplyRoot(int c) {
    if (c < 1) return;
    if (mode == 1) {
        const int old = root;
        root = c;
        TransposeChord(old, root);
        ShowChord();
    } else {
        root = c;
        Logic::ShowScale();
    }
}

// The chord type of entry c over the root in force, which may differ from
// the Root list's selection once the bass has been moved.
void ApplyChord(int c) {
    if (c < 1) return;
    chordset.clear();
    for (int k = 1; k <= 6; ++k) chordset.add(Notes::NoteOfInterval(chords[c].notes[k], root));
    ShowChord();
}

void ApplyScale(int c) {
    // Without a listed scale there is nothing to pick: the board stays as it is.
    if (c < 1) return;
    userscale = false;
    Logic::ShowScale();
}

void ApplyTuning(int c) {
    if (c < 1) return;
    const chordrecord& t = tunings[c];
    if (mode == 1) {
        for (int s = 1; s <= kStrings; ++s) {
            if (fret[s] > 0)
                Gfx::EraseDot(fret[s], s);
            else if (fret[s] == 0)
                Logic::BlankOpenStringName(s);
            tuning[s] = t.notes[7 - s];
            RewriteTuningName(s);
        }
        // The same chord, searched again on the new strings.
        Logic::ShowChordOnFretboard();
    } else {
        for (int s = 1; s <= kStrings; ++s) {
            tuning[s] = t.notes[7 - s];
            RewriteTuningName(s);
        }
        Logic::ShowScale();
    }
}

bool Ready() {
    return Form1 && Form1->Started();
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
    if (!Ready()) return;
    ApplyRoot(IndexStep(Form1->ListBox1, 12, direction));
    FocusListBox5();
}

void StepChord(int direction) {
    if (!Ready()) return;
    ApplyChord(IndexStep(Form1->ListBox2, chordcount, direction));
    FocusListBox5();
}

void StepScale(int direction) {
    if (!Ready()) return;
    ApplyScale(IndexStep(Form1->ListBox3, scalecount, direction));
    FocusListBox5();
}

void StepTuning(int direction) {
    if (!Ready()) return;
    ApplyTuning(IndexStep(Form1->ListBox4, tuningcount, direction));
    FocusListBox5();
}

void ListBox1Click() {
    if (!Ready()) return;
    ApplyRoot(Clicked(Form1->ListBox1));
    FocusListBox5();
}

void ListBox2Click() {
    if (!Ready()) return;
    ApplyChord(Clicked(Form1->ListBox2));
    FocusListBox5();
}

void ListBox3Click() {
    if (!Ready()) return;
    ApplyScale(Clicked(Form1->ListBox3));
    FocusListBox5();
}

void ListBox4Click() {
    if (!Ready()) return;
    ApplyTuning(Clicked(Form1->ListBox4));
    FocusListBox5();
}

void ToggleMode() {
    if (!Ready()) return;
    for (QListWidget* list : {Form1->ListBox1, Form1->ListBox2, Form1->ListBox3, Form1->ListBox4})
        SelectIndex(list, 0);
    tuning = kStandardTuning;
    for (int s = 1; s <= kStrings; ++s) {
        Logic::BlankOpenStringName(s);
        RewriteTuningName(s);
    }
    if (mode == 1) {
        mode = 2;
        Form1->ListBox2->setEnabled(false);
        Form1->ListBox3->setEnabled(true);
        Gfx::WriteChordBox("");
        Gfx::WriteInversionBox("");
        root = 1;
        userscale = false;
        Logic::ShowScale();
    } else {
        mode = 1;
        Form1->ListBox2->setEnabled(true);
        Form1->ListBox3->setEnabled(false);
        fret = kDefaultFingering;
        chordset.clear();
        chordready = false;
        root = 1;
        for (int f = 1; f <= kFrets; ++f)
            for (int s = 1; s <= kStrings; ++s) Gfx::EraseDot(f, s);
        Gfx::WriteScaleBox("");
        Logic::ChordFromFrets();
        Logic::ShowChordOnKeyboard();
        Logic::ShowChordOnFretboard();
    }
}
