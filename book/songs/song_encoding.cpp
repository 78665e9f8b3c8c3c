// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/songs/song_encoding.h"

namespace Book {

// Converts song text between Latin-1 and UTF-8 byte by byte, with no state kept between calls. The
// way back gives up at the first character above U+00FF.
std::string Latin1ToUtf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size() + latin1.size() / 8);
    for (const char c : latin1) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out += c;
        } else {
            // The top two bits go in the lead byte, the low six in the next: 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

Latin1Text Utf8ToLatin1(std::string_view utf8) {
    Latin1Text r;
    r.text.reserve(utf8.size());
    int line = 1;
    for (std::size_t p = 0; p < utf8.size(); ++p) {
        const auto b = static_cast<unsigned char>(utf8[p]);
        if (b == '\n') ++line;
        if (b < 0x80) {
            r.text += utf8[p];
        } else if ((b == 0xC2 || b == 0xC3) && p + 1 < utf8.size()) {
            // Leads C2 and C3 cover just U+0080 to U+00FF, so two bits of the lead suffice.
            r.text += static_cast<char>(((b & 0x03) << 6) |
                                        (static_cast<unsigned char>(utf8[p + 1]) & 0x3F));
            ++p;
        } else {
            r.badline = line;
            // A failed conversion hands back no partial text.
            r.text.clear();
            return r;
        }
    }
    return r;
}

} // namespace Book
