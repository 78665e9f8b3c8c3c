// SPDX-License-Identifier: GPL-3.0-or-later
#include "book/fingering/hand.h"

#include <gtest/gtest.h>

#include <ostream>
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
                      HandCase{"x21202", "-213-4", {}}, // B7
                      HandCase{"133211", "134211", {{1, 6, 1, 1}}}, // F, E shape
                      // The small F: finger 1 flat over the top two strings.
                      HandCase{"xx3211", "--3211", {{1, 2, 1, 1}}},
                      HandCase{"xx0211", "---211", {{1, 2, 1, 1}}}, // Dm7
                      // The A shape: finger 3 flat over strings 4 to 2.
                      HandCase{"x13331", "-13331", {{1, 5, 1, 1}, {3, 4, 2, 3}}}, // Bb
                      HandCase{"x35553", "-13331", {{3, 5, 1, 1}, {5, 4, 2, 3}}}, // C
                      HandCase{"x32333", "-21333", {{3, 3, 1, 3}}}, // C9: finger 3 flat
                      HandCase{"x24432", "-13421", {{2, 5, 1, 1}}}, // Bm: the barre lies under
                      HandCase{
                          "133111", "134111", {{1, 6, 1, 1}}}, // F7sus4, the gap skips a finger
                      HandCase{"xx3333", "--1111", {{3, 4, 1, 1}}}, // four at one fret
                      // One string near the nut: the finger of its fret, the
                      // hand in first position; higher up the first finger.
                      HandCase{"000003", "-----3", {}}, HandCase{"xxxxx6", "-----1", {}}),
    [](const auto& info) {
        std::string name = info.param.frets;
        for (char& ch : name)
            if (ch == 'x') ch = 'X';
        return "f" + name;
    });

// Shapes no four-finger hand holds, and why, each dropped before the
// ranking sees it.
struct Unholdable {
    const char* frets;
    const char* why;
};

void PrintTo(const Unholdable& c, std::ostream* os) {
    *os << c.frets << " (" << c.why << ")";
}

class HandDrops : public ::testing::TestWithParam<Unholdable> {};

TEST_P(HandDrops, NoHandHoldsIt) {
    const Book::Hand h = Book::AnalyseHand(Frets(GetParam().frets));
    EXPECT_FALSE(h.playable) << GetParam().frets << ": " << GetParam().why << "; fingers "
                             << Fingers(h);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HandDrops,
                         ::testing::Values(
                             // Finger 2 at fret 1 on the top string would pass under fingers 3
                             // and 4 at fret 3; a barre at fret 1 would stop the open D.
                             Unholdable{"x10331", "fingers would cross"},
                             Unholdable{"310031", "fingers would cross"},
                             Unholdable{"x31013", "fingers would cross"},
                             // A barre at fret 1 would stop the open A; the low F would need a
                             // finger of its own beside the barre at the same fret.
                             Unholdable{"101211", "a barre over an open string"},
                             Unholdable{"202220", "four fingertips in one fret"},
                             Unholdable{"12345x", "five frets, five fingers"},
                             Unholdable{"1x1234", "an unplayed string keeps a barre apart"}),
                         [](const auto& info) {
                             std::string name = info.param.frets;
                             for (char& ch : name)
                                 if (ch == 'x') ch = 'X';
                             return "f" + name;
                         });

TEST(Hand, ABarreLiesOnlyOverStringsItPresses) {
    // x x 0 2 1 1 lays finger 1 over strings 2 and 1; 1 0 1 2 1 1 would stop
    // the open A under a barre from string 6, so it is no barre chord.
    const Book::Hand dm7 = Book::AnalyseHand(Frets("xx0211"));
    ASSERT_EQ(dm7.barres.size(), 1u);
    EXPECT_EQ(dm7.barres[0].lowstring, 2);
    // Five pressed strings with two at fret 1 beside each other: the barre
    // makes it four fingers.
    const Book::Hand h = Book::AnalyseHand(Frets("11234x"));
    EXPECT_TRUE(h.playable);
    EXPECT_EQ(h.fingers, 4);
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
