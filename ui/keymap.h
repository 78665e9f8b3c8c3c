// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QKeyEvent;

// Virtual-key codes of the keys the program knows.
namespace Vk {
constexpr int Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12;
constexpr int Escape = 0x1B, Space = 0x20, Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24;
constexpr int Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28, Insert = 0x2D, Delete = 0x2E;
constexpr int Numpad0 = 0x60, F1 = 0x70;
} // namespace Vk

// The main window's key map, in the virtual-key codes the key tables use.
// 0 for a key the program does not know.
int VirtualKey(const QKeyEvent* event);
// Runs the operation of key vk in the current mode; the mode is read once.
void FormKeyDown(int vk);
// Switches the fingering filter and shows its state in the main window's caption.
void ToggleFilter();
