// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/glue.h"

#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/lists.h"
#include "ui/windows.h"

#include <QListWidget>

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
