// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the sound layer with the six samples, its fatal error path, and closing it.
#include "model/globals.h"
#include "sound/midas.h"
#include "tests/sound/fakelayer.h"

#include <gtest/gtest.h>

namespace {

using Calls = std::vector<std::string>;

// Checks the exact order of layer calls that InitSound and CloseSound make, as logged by the fake
// layer. This list is the set-up part; the tests add the six sample loads to it, cut it short at a
// failing call, or use its length. Take empties the log between phases, so closing is checked
// apart from starting.
const std::vector<std::string> kSetUp = {
    "MIDASstartup()",
    "MIDASsetOption(11,1)",
    "MIDASsetOption(2,9)",
    "MIDASsetOption(3,250)",
    "MIDASsetOption(4,4)",
    "MIDASinit()",
    "MIDASstartBackgroundPlay(0)",
    "MIDASsetAmplification(200)",
    "MIDASopenChannels(8)",
    "MIDASallocAutoEffectChannels(8)",
};

class SoundLifetime : public SoundTest {};

TEST_F(SoundLifetime, StartsTheLayerThenLoadsTheSixSamplesInStringOrder) {
    Sound::InitSound();
    auto expected = kSetUp;
    for (int n = 1; n <= 6; ++n)
        expected.push_back("MIDASloadRawSample(" + std::to_string(n) + ".snd,7,0)");
    EXPECT_EQ(Take(), expected);
    for (int n = 1; n <= 6; ++n) {
        // The fake numbers loads from 101, so string 3 must hold 103. This ties a string's index
        // to its own file, with index 0 left out.
        EXPECT_EQ(Sound::samples[n], 100u + n);
        EXPECT_EQ(Sound::playhandles[n], Sound::kNoPlayHandle);
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(exits.empty());
}

TEST_F(SoundLifetime, AFailingSetUpCallShowsTheErrorClosesAndEndsWithAFailureStatus) {
    // Every set-up call after MIDASstartup is tested; nothing after the failing one runs.
    for (std::size_t failing = 1; failing < kSetUp.size(); ++failing) {
        SCOPED_TRACE(kSetUp[failing]);
        // One fixture serves all nine passes, so what the last pass logged must go first.
        fake.calls.clear();
        messages.clear();
        exits.clear();
        fake.failOn = kSetUp[failing];
        Sound::InitSound();
        // The end is one past the failing call, which is itself logged: failing = 2 keeps startup,
        // option 11 and option 2.
        std::vector<std::string> expected(kSetUp.begin(), kSetUp.begin() + failing + 1);
        expected.insert(expected.end(),
                        {"MIDASgetLastError()", "MIDASgetErrorMessage(42)", "MIDASclose()"});
        EXPECT_EQ(Take(), expected);
        EXPECT_EQ(messages, (Calls{"MIDAS error: Invalid option value"}));
        EXPECT_EQ(exits, (std::vector<int>{1}));
    }
}

TEST_F(SoundLifetime, TheResultOfStartupIsIgnored) {
    fake.failOn = "MIDASstartup()";
    Sound::InitSound();
    // Ten set-up calls and six loads, 16 in all: a refused startup cuts nothing short.
    EXPECT_EQ(Take().size(), kSetUp.size() + 6);
    EXPECT_TRUE(exits.empty());
}

TEST_F(SoundLifetime, ClosingBeforeAnyStrumStopsNothingAndFreesTheSixSamples) {
    Sound::InitSound();
    Take();
    Sound::CloseSound();
    // After the samples, the last four calls undo the set-up in reverse: automatic channels,
    // channels, background play, then the layer itself.
    EXPECT_EQ(Take(), (Calls{"MIDASfreeSample(101)", "MIDASfreeSample(102)", "MIDASfreeSample(103)",
                             "MIDASfreeSample(104)", "MIDASfreeSample(105)", "MIDASfreeSample(106)",
                             "MIDASfreeAutoEffectChannels()", "MIDAScloseChannels()",
                             "MIDASstopBackgroundPlay()", "MIDASclose()"}));
}

TEST_F(SoundLifetime, ClosingDuringAStrumStopsWhatStillSoundsFirst) {
    Sound::InitSound();
    Sound::StartStrum();
    for (int tick = 0; tick < 3; ++tick) Sound::StrumTick(); // 6 is muted; 5 and 4 sound
    Take();
    Sound::CloseSound();
    const auto calls = Take();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "MIDASstopSample(1002)"); // string 4's sound, the later one
    EXPECT_EQ(calls[1], "MIDASstopSample(1001)"); // string 5's sound
    EXPECT_EQ(calls[2], "MIDASfreeSample(101)");
    // Two stops, six frees and the four closing calls: the strings that never sounded get no stop.
    EXPECT_EQ(calls.size(), 2u + 6u + 4u);
}

} // namespace
