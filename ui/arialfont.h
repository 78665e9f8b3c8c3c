// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QFont>

// The sans-serif font of the small windows: Liberation Sans, loaded from its
// file so that every machine draws the same pixels. height is the character
// cell height in pixels (the font's line height), as the window layouts give it.
QFont AboutArialFont(int height, bool antialias = true);
