// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/chord_spacing.h"

#include <gtest/gtest.h>

namespace {

using Print::SpreadChords;

TEST(SpreadChords, ChordsWithRoomStayOverTheirCharacters) {
    EXPECT_EQ(SpreadChords({0, 40, 80}, {10, 10, 10}, 4), (std::vector<double>{0, 0, 0}));
    EXPECT_TRUE(SpreadChords({}, {}, 4).empty());
}

TEST(SpreadChords, AChordThatWouldCollideMovesTheRestOfTheLine) {
    // The second chord starts 5 after the first, which is 20 wide: it moves
    // to 24, and the third, with room before the move, moves as far.
    EXPECT_EQ(SpreadChords({0, 5, 60}, {20, 10, 10}, 4), (std::vector<double>{0, 19, 19}));
    // Two chords before one character stand side by side.
    EXPECT_EQ(SpreadChords({10, 10}, {12, 8}, 4), (std::vector<double>{0, 16}));
    // A move already made counts for the chords after it.
    EXPECT_EQ(SpreadChords({0, 2, 4}, {10, 10, 10}, 2), (std::vector<double>{0, 10, 20}));
}

} // namespace
