// SPDX-License-Identifier: GPL-3.0-or-later
// The strum: one string per tick of Timer1, from string 6 to string 1.
#include "model/globals.h"
#include "sound/midas.h"
#include "tests/sound/fakelayer.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// Each test plays the part of the timer: it sets Globals::fret or keeps the default, calls
// StartStrum and then calls StrumTick by hand, so no real time passes. The layer underneath
// records its calls as text, and Take hands over those made since the last Take; the set-up uses
// it to drop what InitSound did. The timer being switched on and off is recorded separately in
// timerCalls.
class Strum : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        Sound::InitSound();
        Take();
    }
    // Only the sample and the rate vary between strikes. The sample handle is 100 plus the string
    // number.
    static std::string Play(int sample, int rate) {
        return "MIDASplaySample(" + std::to_string(sample) + ",65535,1," + std::to_string(rate) +
               ",64,0)";
    }
};

TEST_F(Strum, StrikesTheDefaultFingeringFromTheLowStringUpOnePerTick) {
    Sound::StartStrum();
    EXPECT_EQ(timerCalls, (std::vector<bool>{true}));
    EXPECT_TRUE(Take().empty()) << "the first string sounds at the first tick";
    std::vector<std::vector<std::string>> ticks;
    for (int t = 0; t < 6; ++t) {
        // Read before the tick, strumstring names the string about to be struck: 6 at t = 0, 1 at
        // t = 5.
        EXPECT_EQ(Sound::strumstring, 6 - t);
        Sound::StrumTick();
        ticks.push_back(Take());
    }
    // x32010: string 6 is muted; C on 5, E on 4, open G, C on 2, open E.
    EXPECT_TRUE(ticks[0].empty());
    // Each fret raises the rate by a twelfth of an octave: 11025 * 2^(3/12) is 13111 for fret 3,
    // fret 2 gives 12375 and fret 1 gives 11681, rounded to the nearest.
    EXPECT_EQ(ticks[1], (Calls{Play(105, 13111)}));
    EXPECT_EQ(ticks[2], (Calls{Play(104, 12375)}));
    EXPECT_EQ(ticks[3], (Calls{Play(103, 11025)}));
    EXPECT_EQ(ticks[4], (Calls{Play(102, 11681)}));
    EXPECT_EQ(ticks[5], (Calls{Play(101, 11025)}));
    EXPECT_EQ(Sound::strumstring, 0);
    EXPECT_EQ(timerCalls, (std::vector<bool>{true, false}))
        << "the tick of string 1 ends the strum";
    EXPECT_EQ(Sound::playhandles[6], Sound::kNoPlayHandle);
    // Play handles count up from 1001 in the order of the strikes. The muted string 6 uses none
    // up, so string 5 gets the first and string 1 the fifth.
    EXPECT_EQ(Sound::playhandles[5], 1001u);
    EXPECT_EQ(Sound::playhandles[1], 1005u);
}

TEST_F(Strum, MutedLowStringsOnlyStopTheirEarlierSounds) {
    Globals::fret = {0, 0, 0, 0, 0, 0, 0}; // first strum: all six open
    Sound::StartStrum();
    for (int t = 0; t < 6; ++t) Sound::StrumTick();
    Take();
    // The index is the string number, so the last two entries are strings 5 and 6; -1 mutes.
    Globals::fret = {0, 0, 1, 0, 2, -1, -1}; // strings 6 and 5 muted
    Sound::StartStrum();
    Sound::StrumTick();
    EXPECT_EQ(Take(), (Calls{"MIDASstopSample(1001)"}));
    EXPECT_EQ(Sound::playhandles[6], Sound::kNoPlayHandle);
    Sound::StrumTick();
    EXPECT_EQ(Take(), (Calls{"MIDASstopSample(1002)"}));
    EXPECT_EQ(Sound::playhandles[5], Sound::kNoPlayHandle);
    for (int s = 4; s >= 1; --s) {
        Sound::StrumTick();
        const auto calls = Take();
        ASSERT_EQ(calls.size(), 2u) << "string " << s;
        // The first strum gave string 6 handle 1001 and went down from there, so string 4 holds
        // 1001 + 6 - 4 = 1003.
        EXPECT_EQ(calls[0], "MIDASstopSample(" + std::to_string(1001 + 6 - s) + ")");
        // rfind from position 0 tests for a prefix; the rate is left open here.
        EXPECT_EQ(calls[1].rfind("MIDASplaySample(" + std::to_string(100 + s), 0), 0u);
    }
}

TEST_F(Strum, ReturnAgainMidStrumStartsOverAtStringSixWithoutTouchingTheTimer) {
    Globals::fret = {0, 0, 1, 0, 2, 3, 3}; // all six sound
    Sound::StartStrum();
    Sound::StrumTick(); // string 6
    Sound::StrumTick(); // string 5
    Take();
    Sound::StartStrum(); // within 150 ms
    EXPECT_EQ(Sound::strumstring, 6);
    EXPECT_EQ(timerCalls, (std::vector<bool>{true})) << "a running timer keeps its rhythm";
    Sound::StrumTick();
    EXPECT_EQ(Take(), (Calls{"MIDASstopSample(1001)", Play(106, 13111)}))
        << "string 6 struck again cuts its earlier note";
    // Five more ticks finish strings 5 to 1 of the new strum, and the timer is switched off just
    // once.
    for (int t = 0; t < 5; ++t) Sound::StrumTick();
    EXPECT_EQ(Sound::strumstring, 0);
    EXPECT_EQ(timerCalls, (std::vector<bool>{true, false}));
}

TEST_F(Strum, ATickAfterTheStrumEndedStrikesNothing) {
    Sound::StrumTick();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Sound::strumstring, 0);
}

TEST_F(Strum, StringsAreReadAtTheirOwnTick) {
    Globals::fret = {0, 0, 0, 0, 0, 0, 0};
    Sound::StartStrum();
    Sound::StrumTick();    // string 6 open
    Globals::fret[5] = -1; // muted before its turn
    Sound::StrumTick();
    EXPECT_EQ(Sound::playhandles[5], Sound::kNoPlayHandle);
    // One Take covers both ticks. The muted string 5 adds no stop call, because it had no earlier
    // sound.
    EXPECT_EQ(Take(), (Calls{Play(106, 11025)}));
}

} // namespace
