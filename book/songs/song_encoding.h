// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>
#include <string_view>

// Songs in Latin-1 (ISO 8859-1), the one encoding older ChordPro readers
// such as chordii take: the song job reads UTF-8, so a Latin-1 song is
// turned into UTF-8 to be read and back into Latin-1 to be written.
namespace Book {

// Every byte is the Unicode character of the same number.
std::string Latin1ToUtf8(std::string_view latin1);

// The text back in Latin-1, or the line (from 1) of the first character
// Latin-1 has no byte for. utf8 must be valid UTF-8.
struct Latin1Text {
    std::string text;
    std::optional<int> badline;
};
Latin1Text Utf8ToLatin1(std::string_view utf8);

} // namespace Book
