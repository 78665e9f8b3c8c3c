// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "gfx/canvas.h"

#include <QRgb>
#include <string>

// Every drawing primitive of the main window. Each draws at once on `canvas`.
namespace Gfx {

constexpr QRgb colOutline = 0xC8C0B8; // 200, 192, 184
constexpr QRgb colBoard = 0x807870;   // 128, 120, 112
constexpr QRgb colWhite = 0xF8F8F8;   // 248, 248, 248
constexpr QRgb colWindow = 0x383430;  // 56, 52, 48
constexpr QRgb colBlack = 0x000000;
constexpr QRgb colLit = 0xF00000; // 240, 0, 0

// The surface the procedures draw on; the main window (or a test) sets it.
extern Canvas* canvas;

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
// Block copy of the canvas onto itself; rectangles as (left, top, right, bottom), right and bottom
// exclusive.
void CopyRect(int dl, int dt, int dr, int db, int sl, int st, int sr, int sb);

} // namespace Gfx
