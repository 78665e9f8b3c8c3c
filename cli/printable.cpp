// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/printable.h"

#include <cstdio>

namespace Cli {
namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0.
std::size_t SequenceLength(std::string_view text) {
    const auto b0 = static_cast<unsigned char>(text[0]);
    std::size_t len;
    char32_t least;
    if (b0 < 0x80) return 1;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        least = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < len) return 0;
    char32_t cp = b0 & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are no characters.
    if (cp < least || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return len;
}

void AppendHex(std::string& out, unsigned char b) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", b);
    out += hex;
}

// The code point of the well-formed sequence of len bytes at the start of text.
char32_t CodePoint(std::string_view text, std::size_t len) {
    char32_t cp = static_cast<unsigned char>(text[0]) & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return cp;
}

void AppendCodePoint(std::string& out, char32_t cp) {
    char hex[11];
    std::snprintf(hex, sizeof hex, "\\u%04X", static_cast<unsigned>(cp));
    out += hex;
}

// The C1 controls: a terminal obeys CSI, OSC and ST as it does ESC.
bool IsC1(char32_t cp) {
    return cp >= 0x80 && cp <= 0x9F;
}

// Marks that reorder or hide the text around them, and the line and
// paragraph separators: a message shows them rather than obeys them.
bool IsInvisibleMark(char32_t cp) {
    return cp == 0x061C || cp == 0x180E || (cp >= 0x200B && cp <= 0x200F) ||
           (cp >= 0x2028 && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x206F) || cp == 0xFEFF ||
           (cp >= 0xFFF9 && cp <= 0xFFFB);
}

std::string Escaped(std::string_view utf8, bool keeplines, bool showmarks) {
    std::string out;
    out.reserve(utf8.size());
    while (!utf8.empty()) {
        const auto b = static_cast<unsigned char>(utf8[0]);
        const std::size_t len = SequenceLength(utf8);
        if (b == '\r') {
            out += "\\r";
        } else if (b == '\n') {
            out += keeplines ? "\n" : "\\n";
        } else if (b == '\t') {
            out += "\\t";
        } else if (len == 0 || b < 0x20 || b == 0x7F) {
            AppendHex(out, b);
        } else {
            const char32_t cp = len > 1 ? CodePoint(utf8, len) : b;
            if (IsC1(cp) || (showmarks && IsInvisibleMark(cp)))
                AppendCodePoint(out, cp);
            else
                out.append(utf8.substr(0, len));
            utf8.remove_prefix(len);
            continue;
        }
        utf8.remove_prefix(1);
    }
    return out;
}

// Where text is cut after chars characters, counting a stray byte as one.
std::size_t CutAfter(std::string_view text, std::size_t chars) {
    std::size_t end = 0;
    for (std::size_t n = 0; end < text.size() && n < chars; ++n) {
        const std::size_t len = SequenceLength(text.substr(end));
        end += len ? len : 1;
    }
    return end;
}

} // namespace

std::string Printable(std::string_view utf8, bool keeplines) {
    return Escaped(utf8, keeplines, false);
}

std::string Quoted(std::string_view argument) {
    const std::size_t end = CutAfter(argument, kEchoChars);
    std::string text = "'" + Escaped(argument.substr(0, end), false, true) + "'";
    if (end < argument.size()) text += "...";
    return text;
}

std::string PrintableMessage(std::string_view message) {
    const std::size_t end = CutAfter(message, kMessageChars);
    return Escaped(message.substr(0, end), false, true) + (end < message.size() ? "..." : "");
}

} // namespace Cli
