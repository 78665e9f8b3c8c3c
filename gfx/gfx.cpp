// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/gfx.h"

namespace Gfx {

Canvas* canvas = nullptr;

void DrawFretboard() {}
void DrawKeyboard() {}
void LightKey(int) {}
void UnlightKey(int) {}
void DrawDot(int, int) {}
void EraseDot(int, int) {}
void WriteChordBox(const std::string&) {}
void WriteInversionBox(const std::string&) {}
void WriteScaleBox(const std::string&) {}
void WriteText(int, int, const std::string&) {}
void WriteLabel(int, int, const std::string&) {}
void CopyRect(int, int, int, int, int, int, int, int) {}

} // namespace Gfx
