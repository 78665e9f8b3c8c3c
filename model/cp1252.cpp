// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cp1252.h"

namespace Cp1252 {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Picks the shortest form for c: the lead byte carries the length and the top bits, each later
// byte six more bits. 0x20AC takes three bytes, E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

// Only 0x80 to 0x9F need the table, so 0x80 gives 0x20AC while 0xE9 stays 0xE9.
char32_t ToUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
    return byte;
}

std::string ToUtf8(const std::string& bytes) {
    std::string out;
    // This is a lower bound, since a byte from 0x80 up grows to two or three.
    out.reserve(bytes.size());
    AppendUtf8(out, bytes);
    return out;
}

void AppendUtf8(std::string& out, std::string_view bytes) {
    // Runs of ASCII, most of any text, are the same in UTF-8.
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t ascii = i;
        while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) ++ascii;
        out.append(bytes.substr(i, ascii - i));
        // When the text ends in an ASCII run there is no byte left to convert, and bytes[ascii]
        // would lie past the end.
        if (ascii == bytes.size()) break;
        AppendUtf8(out, ToUnicode(static_cast<unsigned char>(bytes[ascii])));
        i = ascii + 1;
    }
}

// Decodes one character per round, then maps it back to a byte. C3 A9 gives (3 << 6) | 0x29 =
// 0xE9, kept as it is; E2 82 AC gives 0x20AC, found at kHigh[0] and written as 0x80.
std::string FromUtf8(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        char32_t c;
        int len;
        if (b < 0x80) {
            c = b, len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F, len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F, len = 3;
        } else {
            c = b & 0x07, len = 4;
        }
        // A sequence cut off by the end of the text becomes a single '?' and ends the loop before
        // the missing bytes are read.
        if (i + len > utf8.size()) {
            out += '?';
            break;
        }
        for (int k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        // Stepping over the whole sequence makes an unmappable character one '?', not one per
        // byte.
        i += len;
        char mapped = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            mapped = static_cast<char>(c);
        } else {
            // If no entry matches, mapped keeps its '?'.
            for (int k = 0; k < 32; ++k)
                if (kHigh[k] == c) mapped = static_cast<char>(0x80 + k);
        }
        out += mapped;
    }
    return out;
}

} // namespace Cp1252
