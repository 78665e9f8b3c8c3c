// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/songs/chordpro_define.h"

#include "book/fingering/hand.h"
#include "model/neck.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace Book {

int DefineBaseFret(const Logic::Fingering& frets, int strings) {
    // As the program's diagrams start their frets.
    int lowest = Neck::kFrets, highest = 0;
    bool open = false;
    for (int s = 1; s <= strings; ++s) {
        const int f = frets[static_cast<std::size_t>(s)];
        // Open (0) and unplayed (-1) strings do not count towards the lowest fret. Fingerings are
        // indexed by string number from 1.
        if (f >= 1) lowest = std::min(lowest, f);
        highest = std::max(highest, f);
        if (f == 0) open = true;
    }
    // 3 2 0 0 0 3 has open strings and reaches fret 3, so its base is 1. 3 5 5 4 3 3 has none, so
    // its base is its lowest fret, 3.
    return open && highest <= kDefineFretRows ? 1 : lowest;
}

bool FitsDefine(const Logic::Fingering& frets, int strings) {
    const int base = DefineBaseFret(frets, strings);
    if (base < 1 || base > kMaxDefineBaseFret) return false;
    for (int s = 1; s <= strings; ++s) {
        const int f = frets[static_cast<std::size_t>(s)];
        // With base 3 the pressed frets 3 to 6 fall on rows 1 to 4; fret 7 would need row 5 and is
        // refused.
        if (f < -1 || (f > 0 && (f < base || f - base + 1 > kDefineFretRows))) return false;
    }
    return true;
}

std::string DefineValue(std::string_view name, const Logic::Fingering& frets, DefineFingers fingers,
                        int strings) {
    const int base = DefineBaseFret(frets, strings);
    std::string value(name);
    value += " base-fret " + std::to_string(base) + " frets";
    for (int s = strings; s >= 1; --s) {
        const int f = frets[static_cast<std::size_t>(s)];
        value += ' ';
        // Pressed frets become diagram rows: with base 5, fret 7 is written as 3. Open strings
        // stay 0 whatever the base.
        value += f < 0 ? "x" : f == 0 ? "0" : std::to_string(f - base + 1);
    }
    if (fingers == DefineFingers::Without) return value;
    const Hand hand = AnalyseHand(frets, strings);
    // A shape the hand analysis finds unplayable is still written, just without fingers.
    if (!hand.playable) return value;
    value += " fingers";
    for (int s = strings; s >= 1; --s) {
        const int f = frets[static_cast<std::size_t>(s)];
        value += ' ';
        value += f < 0 ? "x" : std::to_string(hand.finger[static_cast<std::size_t>(s)]);
    }
    return value;
}

// Nothing comes back only for a value without words. Once there is a name it is returned, and any
// later fault leaves just the frets empty, so callers must check both.
std::optional<ReadDefine> ReadDefineValue(std::string_view value, int strings) {
    std::istringstream in{std::string(value)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) return std::nullopt;
    ReadDefine d;
    d.name = words[0];
    int base = 1;
    std::size_t i = 1;
    auto number = [](const std::string& w) -> std::optional<int> {
        // Two digits at most, so stoi cannot overflow; signs are refused too.
        if (w.empty() || w.size() > 2 || w.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        return std::stoi(w);
    };
    if (i + 1 < words.size() && words[i] == "base-fret") {
        auto b = number(words[i + 1]);
        if (!b) return d;
        base = *b < 1 ? 1 : *b;
        i += 2;
    }
    // For six strings after a base-fret, i is 3 and at least 3 + 1 + 6 = 10 words are needed.
    // Further words, such as fingers, are ignored.
    if (words.size() < i + 1 + static_cast<std::size_t>(strings) || words[i] != "frets") return d;
    Logic::Fingering frets{};
    for (int k = 0; k < strings; ++k) {
        const std::string& w = words[i + 1 + static_cast<std::size_t>(k)];
        const int s = strings - k;
        if (w == "x" || w == "X" || w == "N" || w == "n" || w == "-" || w == "-1") {
            frets[static_cast<std::size_t>(s)] = -1;
        } else if (auto f = number(w)) {
            // Undoes the shift DefineValue makes: 3 with base 5 is fret 7 again.
            frets[static_cast<std::size_t>(s)] = *f == 0 ? 0 : *f + base - 1;
        } else {
            return d;
        }
    }
    // Set only once every string has been read, so a bad word never leaves half a shape.
    d.frets = frets;
    return d;
}

std::string DefineDirective(std::string_view name, const Logic::Fingering& frets,
                            DefineFingers fingers, int strings) {
    return "{define: " + DefineValue(name, frets, fingers, strings) + "}";
}

std::string CapoDirective(int capo) {
    return "{capo: " + std::to_string(capo) + "}";
}

} // namespace Book
