// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/symbols/intervalnames.h"

#include <array>

namespace Book {
namespace {

// Indexed by semitones above the root.
constexpr std::array<const char*, 12> kPlain{"1",  "b2", "2",  "b3", "3",  "4",
                                             "b5", "5",  "b6", "6",  "b7", "7"};
constexpr std::array<int, 7> kMajorScale{0, 2, 4, 5, 7, 9, 11};

// The set counts from 1, so 0 semitones asks for member 1, the root.
bool Has(NoteSet set, int semitones) {
    return set.has(semitones + 1);
}

std::string Accidentals(int difference) {
    if (difference > 0) return std::string(static_cast<std::size_t>(difference), '#');
    return std::string(static_cast<std::size_t>(-difference), 'b');
}

} // namespace

std::string ChordToneName(int interval, NoteSet chord) {
    // Adding 12 first keeps interval 0 from going negative: it gives 11.
    const int semis = (interval - 1 + 12) % 12;
    const bool third = Has(chord, 3) || Has(chord, 4);
    const bool fifth = Has(chord, 7);
    const bool seventh = Has(chord, 10) || Has(chord, 11);
    switch (semis) {
    case 1:
        return "b9";
    case 2:
        return third ? "9" : "2";
    case 3:
        // Beside a major third, the minor third is heard as a raised ninth.
        return Has(chord, 4) ? "#9" : "b3";
    case 5:
        return third ? "11" : "4";
    case 6:
        return fifth ? "#11" : "b5";
    case 8:
        return fifth ? "b13" : "#5";
    case 9:
        // Nine semitones are a diminished seventh only over b3 and b5, with no perfect fifth or
        // other seventh.
        if (Has(chord, 6) && Has(chord, 3) && !seventh && !fifth) return "bb7";
        return seventh ? "13" : "6";
    default:
        return kPlain[static_cast<std::size_t>(semis)];
    }
}

std::string ScaleDegreeName(int interval, NoteSet scale) {
    const int semis = (interval - 1 + 12) % 12;
    // Other scales get plain names. Past this check at most six notes lie below this one, which
    // keeps degree inside kMajorScale.
    if (scale.count() != 7 || !scale.has(semis + 1)) return kPlain[static_cast<std::size_t>(semis)];
    int degree = 0;
    for (int k = 0; k < semis; ++k)
        if (Has(scale, k)) ++degree;
    // In 0 2 4 6 7 9 11, semitone 6 has three notes below it: degree 3, 6 - 5 = 1, so "#4".
    return Accidentals(semis - kMajorScale[static_cast<std::size_t>(degree)]) +
           std::to_string(degree + 1);
}

// "bb7" gives 7, and a name without digits counts as the root, 1.
int DegreeNumber(const std::string& name) {
    const auto digits = name.find_first_of("0123456789");
    return digits == std::string::npos ? 1 : std::stoi(name.substr(digits));
}

} // namespace Book
