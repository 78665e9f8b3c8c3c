// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/glue.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/lists.h"
#include "ui/windows.h"

#include <QListWidget>

// Passes the music logic's requests on to Form1 and Form2, looked up at each call: without the
// window a request does nothing, and the scale index reads -1.
int FormGlue::ScaleListIndex() {
    return Form1 ? SelectedIndex(Form1->ListBox3) : -1;
}

void FormGlue::ShowDiagramWindow() {
    if (Form2) Form2->setVisible(true);
}

void FormGlue::FocusListBox5() {
    if (!Form1) return;
    // Another window (About, Help, Diagrams) may have taken the focus.
    if (!Form1->isActiveWindow()) Form1->activateWindow();
    Form1->ListBox5->setFocus(Qt::OtherFocusReason);
}

void FormGlue::ResetLists(int mode) {
    if (!Form1) return;
    for (QListWidget* list : {Form1->ListBox1, Form1->ListBox2, Form1->ListBox3, Form1->ListBox4})
        SelectIndex(list, 0);
    // Mode 1 enables only the chord list of these two, mode 2 only the scale list; another value
    // disables both.
    Form1->ListBox2->setEnabled(mode == 1);
    Form1->ListBox3->setEnabled(mode == 2);
}
