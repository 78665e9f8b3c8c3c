// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gfx/surface.h"

#include <string>

// Every drawing primitive of the main window. Each draws at once on `canvas`.
namespace Gfx {

constexpr Colour colOutline = 0xC8C0B8; // 200, 192, 184
constexpr Colour colBoard = 0x807870;   // 128, 120, 112
constexpr Colour colWhite = 0xF8F8F8;   // 248, 248, 248
constexpr Colour colWindow = 0x383430;  // 56, 52, 48
constexpr Colour colBlack = 0x000000;
constexpr Colour colLit = 0xF00000; // 240, 0, 0

// The surface the procedures draw on; the main window (or a test) sets it.
extern Surface* canvas;

void DrawFretboard();
void DrawKeyboard();
void LightKey(int key);
void UnlightKey(int key);
void DrawDot(int fret, int string);
void EraseDot(int fret, int string);
void WriteChordBox(const std::string& text);
void WriteInversionBox(const std::string& text);
void WriteScaleBox(const std::string& text);
void WriteText(int x, int y, const std::string& text);
void WriteLabel(int x, int y, const std::string& text);
// Block copy of the canvas onto itself (Surface::CopyRect).
void CopyRect(int dl, int dt, int dr, int db, int sl, int st, int sr, int sb);

} // namespace Gfx
