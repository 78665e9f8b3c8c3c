// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/symbols/scalenames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A few scales as a chord library names them.
const std::vector<std::string> kLibrary{"Major",      "Nat. minor", "Harm. min.", "Major pent",
                                        "Minor pent", "Blues",      "Harm. maj.", "Dorian"};

// Turns the indexes that ScaleCandidates returns into library names and keeps their order, so a
// case checks the order of the matches as well.
std::vector<std::string> Candidates(const std::string& wanted) {
    std::vector<std::string> out;
    for (int i : Book::ScaleCandidates(kLibrary, wanted))
        out.push_back(kLibrary[static_cast<std::size_t>(i)]);
    return out;
}

struct Case {
    const char* wanted;
    // Library names in the order expected back, empty where nothing fits.
    std::vector<std::string> means;
};

// GoogleTest finds this overload through the namespace of Case and prints the wanted name instead
// of the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << '"' << c.wanted << '"';
}

class ScaleNames : public ::testing::TestWithParam<Case> {};

TEST_P(ScaleNames, ReadAsMusiciansWriteThem) {
    EXPECT_EQ(Candidates(GetParam().wanted), GetParam().means);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ScaleNames,
    ::testing::Values(Case{"minor", {"Nat. minor"}}, Case{"natural minor", {"Nat. minor"}},
                      Case{"Aeolian", {"Nat. minor"}}, Case{"major", {"Major"}},
                      Case{"ionian", {"Major"}}, Case{"minor pentatonic", {"Minor pent"}},
                      Case{"Minor pent", {"Minor pent"}}, Case{"harmonic minor", {"Harm. min."}},
                      Case{"blues", {"Blues"}}, Case{"dor", {"Dorian"}},
                      // Short names that fit several scales list them all.
                      Case{"harm", {"Harm. min.", "Harm. maj."}},
                      Case{"min", {"Nat. minor", "Minor pent", "Blues"}},
                      Case{"majo", {"Major", "Major pent"}}, Case{"lydian", {}}, Case{"", {}}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // GoogleTest wants unique test names of letters, digits and underscores. The index keeps
        // them apart, and other characters become '_': "natural minor" gives "1_natural_minor",
        // and the empty name gives "14_".
        std::string name = std::to_string(info.index) + "_";
        for (const char* c = info.param.wanted; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(ScaleNamesOfALibrary, ItsOwnNameWinsOverAMusiciansName) {
    // A library that calls its natural minor "Minor" and has an "Aeolian" too.
    const std::vector<std::string> own{"Minor", "Aeolian", "Minor pent"};
    // An exact name gives one result: "Minor" does not also bring "Minor pent", and "aeolian"
    // finds "Aeolian" whatever the case of its letters, not the scale called "Minor".
    EXPECT_EQ(Book::ScaleCandidates(own, "Minor"), std::vector<int>{0});
    EXPECT_EQ(Book::ScaleCandidates(own, "aeolian"), std::vector<int>{1});
}

} // namespace
