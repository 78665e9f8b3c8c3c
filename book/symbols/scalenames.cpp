// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/symbols/scalenames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace Book {
namespace {

// Musicians' names of the library's scales; "minor" alone is the natural
// minor, as a key signature reads it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 31> kAliases{{
    {"major", "Major"},
    {"ionian", "Major"},
    {"minor", "Nat. minor"},
    {"natural minor", "Nat. minor"},
    {"aeolian", "Nat. minor"},
    {"harmonic minor", "Harm. min."},
    {"melodic minor", "Mel. min."},
    {"jazz minor", "Mel. min."},
    {"major pentatonic", "Major pent"},
    {"minor pentatonic", "Minor pent"},
    {"major blues", "Maj. blues"},
    {"minor blues", "Blues"},
    {"harmonic major", "Harm. maj."},
    {"phrygian dominant", "Phryg. dom"},
    {"lydian dominant", "Lydian dom"},
    {"super locrian", "Altered"},
    {"lydian augmented", "Lydian aug"},
    {"mixolydian b6", "Mixo. b6"},
    {"ukrainian dorian", "Ukr. dor."},
    {"bebop dominant", "Bebop dom."},
    {"bebop major", "Bebop maj."},
    {"bebop dorian", "Bebop dor."},
    {"diminished half-whole", "Dim. H-W"},
    {"diminished whole-half", "Dim. W-H"},
    {"half-whole diminished", "Dim. H-W"},
    {"whole-half diminished", "Dim. W-H"},
    {"hungarian minor", "Hung. min."},
    {"hungarian major", "Hung. maj."},
    {"double harmonic", "Dbl. harm."},
    {"neapolitan minor", "Neap. min."},
    {"neapolitan major", "Neap. maj."},
}};

// The cast to unsigned char matters because tolower is undefined for negative values, which the
// bytes of UTF-8 characters can be where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// compare clips the count to the text's length, so a text shorter than start is unequal and
// nothing is read past its end.
bool Begins(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

} // namespace

std::vector<int> ScaleCandidates(const std::vector<std::string>& names, std::string_view wanted) {
    const std::string low = Lower(wanted);
    // The empty string begins every name, so without this return the prefix search at the end
    // would give back the whole library.
    if (low.empty()) return {};
    // Each scale's names in lower case: its own, then the musicians'.
    std::vector<std::vector<std::string>> known(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        known[i].push_back(Lower(names[i]));
        // Aliases join only a scale whose name matches the table exactly, and one scale can gain
        // several: "Dim. H-W" gets two. They are stored in lower case already.
        for (const auto& [alias, name] : kAliases)
            if (names[i] == name) known[i].emplace_back(alias);
    }
    // Collects each index once, however many of its names fit, in rising order.
    auto which = [&](auto fits) {
        std::vector<int> found;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (std::any_of(known[i].begin(), known[i].end(), fits))
                found.push_back(static_cast<int>(i));
        return found;
    };
    // The library's own name first: a library may name a scale "Minor".
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == wanted) return {static_cast<int>(i)};
    // A whole name beats a prefix: "minor" equals an alias of "Nat. minor" and stops here, where
    // the prefix search would also bring in "minor pentatonic" and "minor blues".
    if (auto same = which([&](const std::string& n) { return n == low; }); !same.empty())
        return same;
    // With both diminished scales in the library, "dim" gives two indices.
    return which([&](const std::string& n) { return Begins(n, low); });
}

} // namespace Book
