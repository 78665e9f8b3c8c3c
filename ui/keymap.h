// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QKeyEvent;

// The main window's key map, in the virtual-key codes the key tables use.
// 0 for a key the program does not know.
int VirtualKey(const QKeyEvent* event);
// Runs the operation of key vk in the current mode; the mode is read once.
void FormKeyDown(int vk);
// Switches the fingering filter and shows its state in the main window's caption.
void ToggleFilter();
