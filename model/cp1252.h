// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <string_view>

// The program's text is single-byte code page 1252; the desktop speaks UTF-8.
namespace Cp1252 {

// Each byte to its Unicode character; the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value.
char32_t ToUnicode(unsigned char byte);

std::string ToUtf8(const std::string& bytes);
// ToUtf8 of bytes added to the end of out.
void AppendUtf8(std::string& out, std::string_view bytes);

// The reverse of ToUtf8 for characters the code page holds; others become '?'.
std::string FromUtf8(const std::string& utf8);

} // namespace Cp1252
