// SPDX-License-Identifier: GPL-3.0-or-later
// The list steps and the chord a fingering sounds, over plain values.
#include "logic/entry.h"
#include "logic/lists.h"
#include "model/globals.h"
#include "tests/common/case_name.h"
#include "tests/common/fixture.h"
#include "tests/common/notes.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>

namespace {

// Entries count from 1, so 0 stands for no selection, and as an expected result for a list with
// nothing to select.
struct StepCase {
    int current, count;
    Logic::ListDirection direction;
    int expected;
};
constexpr auto kUp = Logic::ListDirection::Up;
constexpr auto kDown = Logic::ListDirection::Down;
// A value that is neither way, as a cast could make one.
constexpr auto kNeither = static_cast<Logic::ListDirection>(3);
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << "entry " << c.current << " of " << c.count << ", direction "
        << static_cast<int>(c.direction);
}

class ListStep : public ::testing::TestWithParam<StepCase> {};

// Up lowers the entry number and Down raises it: from 3 of 12, Up gives 2 and Down gives 4. An
// empty list gives 0 even when the current entry passed in is 1.
TEST_P(ListStep, MovesOneEntryAndStaysAtEitherEnd) {
    const StepCase c = GetParam();
    EXPECT_EQ(Logic::StepEntry(c.current, c.count, c.direction), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, ListStep,
                         ::testing::Values(StepCase{3, 12, kUp, 2}, StepCase{3, 12, kDown, 4},
                                           StepCase{1, 12, kUp, 1},     // the top stays
                                           StepCase{12, 12, kDown, 12}, // the bottom stays
                                           StepCase{0, 5, kDown, 1},    // no selection: the first
                                           StepCase{0, 5, kUp, 1},
                                           StepCase{4, 5, kNeither, 4}, // no direction: no move
                                           StepCase{1, 0, kDown, 0},    // an empty list
                                           StepCase{1, 1, kDown, 1}),
                         Tests::PrintedName());

// The array is indexed by string number, so element 0 is padding. A fret of -1 is a string not
// played and 0 an open one. Shape names run from string 6 down, so "x32010" is stored reversed,
// with the x as the last element.
struct FretsCase {
    const char* what;
    std::array<int, 7> frets; // by string 1..6
    const char* notes;
    const char* bass;
};
void PrintTo(const FretsCase& c, std::ostream* os) {
    *os << c.what;
}

class ChordOfFrets : public StateTest, public ::testing::WithParamInterface<FretsCase> {};

TEST_P(ChordOfFrets, NotesAndTheBassOfTheLowestStringPlayed) {
    const FretsCase c = GetParam();
    const Logic::FrettedChord chord = Logic::ChordOfFrets(c.frets, Globals::kStandardTuning);
    EXPECT_EQ(chord.notes, NotesOf(c.notes));
    // An empty bass name stands for nothing played and must give 0, so it is tested before
    // NoteNumber is asked for a number.
    EXPECT_EQ(chord.bass, *c.bass ? NoteNumber(c.bass) : 0);
}

// In "x32010" string 6 is silent, so the bass comes from string 5: A is 10, three frets up is 13,
// which wraps to 1, C.
INSTANTIATE_TEST_SUITE_P(
    Fingerings, ChordOfFrets,
    ::testing::Values(FretsCase{"x32010", {0, 0, 1, 0, 2, 3, -1}, "C E G", "C"},
                      FretsCase{"320003", {0, 3, 0, 0, 0, 2, 3}, "G B D", "G"},
                      FretsCase{"xx0232", {0, 2, 3, 2, 0, -1, -1}, "D F# A", "D"},
                      FretsCase{"an upper string alone", {0, 0, -1, -1, -1, -1, -1}, "E", "E"},
                      FretsCase{"nothing played", {0, -1, -1, -1, -1, -1, -1}, "", ""}),
    Tests::PrintedName());

// Strings 4 and 6 are both D, so six open strings give five different notes. The bass 3 is the D
// of string 6.
TEST(ChordOfFretsTuning, OpenStringsSoundTheirTuning) {
    const std::array<int, 7> open{0, 0, 0, 0, 0, 0, 0};
    const std::array<int, 7> dropd{0, 5, 12, 8, 3, 10, 3}; // D A D G B E from string 6
    const Logic::FrettedChord chord = Logic::ChordOfFrets(open, dropd);
    EXPECT_EQ(chord.bass, 3);
    EXPECT_TRUE(chord.notes.has(3) && chord.notes.has(10) && chord.notes.has(8));
    EXPECT_EQ(chord.notes.count(), 5);
}

} // namespace
