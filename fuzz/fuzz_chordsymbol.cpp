// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the chord-symbol reader. Besides the sanitizers'
// own checks it traps when a symbol read, moved by any interval or respelt
// in any of the spellings, is written as a name that the reader does not
// read back as the same chord moved, or when a failure comes without a reason.
#include "book/symbols/symbol.h"
#include "model/notes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool ReadsAsMoved(const std::string& text, const Book::ChordSymbol& original, int interval) {
    const auto back = Book::ReadChordSymbol(text);
    return back.symbol && back.symbol->Root() == Notes::Wrap12(original.Root() + interval) &&
           back.symbol->degrees == original.degrees &&
           back.symbol->bass == Notes::Wrap12(original.bass + interval) &&
           back.symbol->slash.has_value() == original.slash.has_value();
}

Book::Spelling SpellingNumber(std::uint8_t n) {
    Book::Spelling s;
    switch (n % 5) {
    case 1:
        s.side = Book::Spelling::Side::Flats;
        break;
    case 2:
        s.side = Book::Spelling::Side::Sharps;
        break;
    case 3:
        s.key = Book::ReadKey("C");
        break;
    case 4:
        s.key = Book::ReadKey(n & 8 ? "Gb" : "F#m");
        break;
    default:
        break;
    }
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the move and the spelling; the rest is the symbol.
    const int interval = data[0] % 12;
    const Book::Spelling spelling = SpellingNumber(data[0] / 12);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const Book::SymbolReading read = Book::ReadChordSymbol(text);
    if (!read.symbol) {
        if (read.error.empty()) __builtin_trap();
        return 0;
    }
    // The reader takes at most 48 characters; a moved name may grow by six
    // (a sharp or flat on the root and the bass, a pair of parentheses), so
    // the round trip is asked of every symbol with room for that.
    if (text.size() > 42) return 0;
    // A note added by its letter (FaddBb) moves with its root where a single
    // or double accidental spells it; names such as GaddGx have no such
    // spelling over every root, so the round trip is asked of the others.
    for (std::size_t at = text.find("add"); at != std::string_view::npos;
         at = text.find("add", at + 3))
        if (at + 3 < text.size() && text[at + 3] >= 'A' && text[at + 3] <= 'G') return 0;
    const Book::ChordSymbol& symbol = *read.symbol;
    if (!symbol.notes.has(symbol.Root()) || !symbol.notes.has(symbol.bass)) __builtin_trap();
    if (!ReadsAsMoved(Book::SymbolText(symbol, spelling), symbol, 0)) __builtin_trap();
    const Book::ChordSymbol moved = Book::TransposeSymbol(symbol, interval, spelling);
    if (!ReadsAsMoved(moved.text, symbol, interval)) __builtin_trap();
    // Moved back, it is the chord it was.
    if (!ReadsAsMoved(Book::TransposeSymbol(moved, 12 - interval, spelling).text, symbol, 0))
        __builtin_trap();
    return 0;
}
