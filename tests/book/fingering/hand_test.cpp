// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/fingering/hand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "x32010" from string 6 to string 1 as the analysis takes it.
Logic::Fingering Frets(const std::string& text) {
    Logic::Fingering f{};
    for (int i = 0; i < 6; ++i) f[6 - i] = text[i] == 'x' ? -1 : text[i] - '0';
    return f;
}

// The finger of each string from string 6 to string 1, '-' for none.
std::string Fingers(const Book::Hand& h) {
    std::string out;
    for (int s = 6; s >= 1; --s) out += h.finger[s] ? static_cast<char>('0' + h.finger[s]) : '-';
    return out;
}

struct HandCase {
    const char* frets;
    const char* fingers; // string 6 first
    std::vector<Book::Barre> barres;
};

void PrintTo(const HandCase& c, std::ostream* os) {
    *os << c.frets;
}

class HandFingers : public ::testing::TestWithParam<HandCase> {};

TEST_P(HandFingers, AsATeacherWritesThem) {
    const HandCase& c = GetParam();
    const Book::Hand h = Book::AnalyseHand(Frets(c.frets));
    ASSERT_TRUE(h.playable) << c.frets;
    EXPECT_EQ(Fingers(h), c.fingers) << c.frets;
    EXPECT_EQ(h.barres, c.barres) << c.frets;
}

INSTANTIATE_TEST_SUITE_P(
    OpenAndBarreChords, HandFingers,
    ::testing::Values(HandCase{"x32010", "-32-1-", {}}, // C
                      HandCase{"022100", "-231--", {}}, // E
                      HandCase{"x02220", "--123-", {}}, // A: three fingers, no barre needed
                      HandCase{"xx0232", "---132", {}}, // D
                      HandCase{"x32310", "-3241-", {}}, // C7
                      HandCase{"133211", "134211", {{1, 6, 1, 1}}}, // F, E shape
                      HandCase{"x13331", "-12341", {{1, 5, 1, 1}}}, // Bb, A shape
                      HandCase{"x35553", "-12341", {{3, 5, 1, 1}}}, // C, A shape
                      HandCase{
                          "133111", "134111", {{1, 6, 1, 1}}}, // F7sus4, the gap skips a finger
                      HandCase{"xx3333", "--1111", {{3, 4, 1, 1}}}), // four at one fret
    [](const auto& info) {
        std::string name = info.param.frets;
        for (char& ch : name)
            if (ch == 'x') ch = 'X';
        return "f" + name;
    });

TEST(Hand, FewestFingersShareAFretUnderHigherStrings) {
    // D: string 2 is pressed higher than the fret strings 3 and 1 share, so
    // one finger could lie under it; an open string between stops that.
    const Book::Hand d = Book::AnalyseHand(Frets("xx0232"));
    EXPECT_EQ(d.fewestfingers, 2);
    EXPECT_EQ(d.sharedfrets, std::vector<int>{2});
    EXPECT_EQ(d.fingers, 3);
    const Book::Hand apart = Book::AnalyseHand(Frets("x2x0x2"));
    EXPECT_EQ(apart.fewestfingers, 2);
    EXPECT_TRUE(apart.sharedfrets.empty());
}

TEST(Hand, MoreThanFourFingersIsNotPlayable) {
    // Five strings at five frets: no fret to share.
    const Book::Hand h = Book::AnalyseHand(Frets("12345x"));
    EXPECT_FALSE(h.playable);
    EXPECT_EQ(h.fewestfingers, 5);
    // Five pressed strings, but two share fret 1: one barre makes it four.
    EXPECT_TRUE(Book::AnalyseHand(Frets("11234x")).playable);
    // An unplayed string between them keeps them apart.
    EXPECT_FALSE(Book::AnalyseHand(Frets("1x1234")).playable);
}

TEST(Hand, CountsStringsAndStretch) {
    const Book::Hand h = Book::AnalyseHand(Frets("x3x010"));
    EXPECT_EQ(h.strings, 4);
    EXPECT_EQ(h.open, 2);
    EXPECT_EQ(h.pressed, 2);
    EXPECT_EQ(h.innermuted, 1);
    EXPECT_EQ(h.lowestfret, 1);
    EXPECT_EQ(h.highestfret, 3);
    EXPECT_EQ(h.stretchfrets, 3);
    // From the nut to fret 3's wire.
    EXPECT_NEAR(h.stretchmm, Book::FretPositionMm(3), 1e-9);
    EXPECT_NEAR(Book::FretPositionMm(12), Book::kScaleLengthMm / 2, 1e-9);

    const Book::Hand open = Book::AnalyseHand(Frets("000000"));
    EXPECT_TRUE(open.playable);
    EXPECT_EQ(open.fingers, 0);
    EXPECT_EQ(open.stretchfrets, 0);
}

} // namespace
