// SPDX-License-Identifier: GPL-3.0-or-later
// The playback rate that moves each string's sample to its fretted note.
#include "model/globals.h"
#include "sound/midas.h"
#include "tests/common/fixture.h"

namespace {

// Checks the rate against a table of string, fret and tuning. The expected value is 11025 * 2^(n /
// 12), rounded and held to 44100, where n is the fret plus the string's shift from standard
// tuning. Tunings are note numbers from 1 for C to 12 for B, so a shift is folded into the range
// -7 to 4: string 2 going from 12 to 1 is -11, which becomes 1.
struct RateCase {
    const char* what;
    int string, fret, tuning;
    int rate;
};

class NoteRateTest : public StateTest {};

TEST_F(NoteRateTest, MatchesTheFrettedNote) {
    const RateCase cases[] = {
        // Standard tuning: open strings at the base rate, 110 x 100.2272727 rounded.
        {"open E, string 1", 1, 0, 5, 11025},
        {"open B, string 2", 2, 0, 12, 11025},
        {"open G, string 3", 3, 0, 8, 11025},
        {"open D, string 4", 4, 0, 3, 11025},
        {"open A, string 5", 5, 0, 10, 11025},
        {"open E, string 6", 6, 0, 5, 11025},
        {"fret 12 doubles", 1, 12, 5, 22050},
        {"fret 12 doubles, string 4", 4, 12, 3, 22050},
        {"fret 24 meets the upper limit", 6, 24, 5, 44100},
        {"fret 24 meets the upper limit, string 2", 2, 24, 12, 44100},
        // 11680.587 and 14716.571: rounded, not truncated.
        {"fret 1 rounds up", 3, 1, 8, 11681},
        {"fret 5 rounds up", 5, 5, 10, 14717},
        // Retuned strings stay within four semitones above, seven below.
        {"string 1 in D: n = -2", 1, 0, 3, 9822},
        {"string 6 in A: n = -7, the lowest", 6, 0, 10, 7358},
        {"string 2 in A#: n = -1", 2, 0, 11, 10406},
        {"string 2 in C: one up, not eleven down", 2, 0, 1, 11681},
        {"string 4 in G: n = -7", 4, 0, 8, 7358},
        {"string 5 in C: three up", 5, 0, 1, 13111},
        {"string 1 in A#: n = -7", 1, 0, 10, 7358},
        {"string 1 in A: four up", 1, 0, 9, 13891},
        {"string 3 in B at fret 24: n = 28, clamped", 3, 24, 12, 44100},
        {"string 3 in B at fret 20: n = 24, clamped", 3, 20, 12, 44100},
        {"string 3 in B at fret 19: n = 23", 3, 19, 12, 41625},
    };
    for (const auto& c : cases) {
        // Sets just the string under test. For string 3, tuning 12 against the standard 8 shifts
        // by 4, so fret 19 gives n = 23 and 41625, just under the limit.
        Globals::fret[c.string] = c.fret;
        Globals::tuning[c.string] = c.tuning;
        EXPECT_EQ(Sound::NoteRate(c.string), c.rate) << c.what;
    }
}

TEST_F(NoteRateTest, OtherStringNumbersPlayAtTheBaseRate) {
    // Covers both sides of the valid range 1 to 6, including a negative number.
    for (int s : {0, 7, -1, 100}) EXPECT_EQ(Sound::NoteRate(s), 11025) << s;
}

} // namespace
