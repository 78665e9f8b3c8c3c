// SPDX-License-Identifier: GPL-3.0-or-later
// The real layer over SDL (on its dummy driver): set-up, errors and their
// messages, missing samples, and mixing without a device.
#include "model/globals.h"
#include "sdlsound/sdllayer.h"
#include "sound/midas.h"
#include "tests/common/fixture.h"
#include "tests/sound/fakelayer.h"
#include "tests/sound/scoped.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace {

using Calls = std::vector<std::string>;

using Sound::SdlLayer;

// These tests reach the SDL sound layer by two routes. RealLayer tests go through the Sound
// functions that the program calls, with the layer pointer set to null, and look at the sample and
// play handles and at the recorded messages and exits. The SdlLayerCalls tests build their own
// SdlLayer and call it directly, in the order it demands: start-up, options, initialisation, then
// samples and playing, then close. Message reads the last error as text, so it has to be called
// right after the call that failed.
std::string Message(SdlLayer& l) {
    return l.MIDASgetErrorMessage(l.MIDASgetLastError());
}

class RealLayer : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        // Comes after the base set-up, so it replaces whatever layer that one chose.
        Sound::SetLayer(nullptr); // the real one
    }
};

TEST_F(RealLayer, StartsStrumsAndClosesWithTheBuiltSamples) {
    ScopedDir here(SORVANTO_DATA_DIR);
    Sound::InitSound();
    ASSERT_TRUE(messages.empty()) << messages.front();
    // A sample handle of 0 means not loaded; index 0 is skipped because strings count from 1.
    for (int n = 1; n <= 6; ++n) EXPECT_NE(Sound::samples[n], 0u) << n;
    Sound::StartStrum();
    // The first tick handles string 6, which the default fingering mutes, and the second string 5,
    // which sounds. That is why only handle 5 is expected to be a real one below.
    Sound::StrumTick();
    Sound::StrumTick();
    EXPECT_EQ(Sound::playhandles[6], Sound::kNoPlayHandle);
    EXPECT_NE(Sound::playhandles[5], 0u);
    Sound::CloseSound();
    EXPECT_TRUE(exits.empty());
}

TEST_F(RealLayer, MissingSampleFilesPlayNothingAndNeverFail) {
    ScopedDir here(QString::fromStdString(MakeTempDir()));
    Sound::InitSound();
    EXPECT_TRUE(messages.empty());
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(Sound::samples[n], 0u);
    // The second strum runs over the play handles that the first one left behind, so those must be
    // harmless too.
    for (int strum = 0; strum < 2; ++strum) {
        Sound::StartStrum();
        for (int t = 0; t < 6; ++t) Sound::StrumTick();
    }
    Sound::CloseSound();
    EXPECT_TRUE(exits.empty());
}

TEST_F(RealLayer, NoAudioDeviceEndsTheProgramWithSdlsOwnText) {
    // Has to be set before InitSound, because SDL reads the driver name from the environment when
    // its audio starts.
    ScopedEnv driver("SDL_AUDIODRIVER", "nosuchdriver");
    Sound::InitSound();
    // An assertion, since the next line reads messages[0].
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "MIDAS error: Audio target 'nosuchdriver' not available");
    EXPECT_EQ(exits, (std::vector<int>{1}));
    EXPECT_EQ(Sound::samples[1], 0u) << "no sample loaded after the failure";
}

TEST(SdlLayerCalls, RefusesCallsOutOfOrderAndBadValuesWithClearMessages) {
    SdlLayer l;
    EXPECT_FALSE(l.MIDASsetOption(2, 9));
    EXPECT_EQ(l.MIDASgetLastError(), Sound::errNotStarted);
    EXPECT_FALSE(l.MIDASinit());
    ASSERT_TRUE(l.MIDASstartup());
    struct Case {
        int option, value;
        const char* message;
    } refused[] = {
        {2, 7, "Invalid value 7 for option 2 (1 mono or 9 stereo)"},
        {3, 0, "Invalid value 0 for option 3 (1 to 1000 ms)"},
        {4, 33, "Invalid value 33 for option 4 (1 to 32 blocks)"},
        {11, 2, "Invalid value 2 for option 11 (0 no device or 1 the default device)"},
        {99, 1, "Unknown option 99"},
    };
    // The refused numbers sit at or next to the edges of the ranges in their messages, such as 0
    // for 1 to 1000 and 33 for 1 to 32.
    for (const auto& c : refused) {
        EXPECT_FALSE(l.MIDASsetOption(c.option, c.value));
        EXPECT_EQ(Message(l), c.message);
    }
    // Start-up alone is not enough for channels; they need MIDASinit as well.
    EXPECT_FALSE(l.MIDASopenChannels(8));
    EXPECT_EQ(Message(l), "The sound layer is not initialised");
    ASSERT_TRUE(l.MIDASinit()) << Message(l);
    // The same pair is accepted before initialisation in the next test, so only the order can be
    // the reason for this refusal.
    EXPECT_FALSE(l.MIDASsetOption(2, 9));
    EXPECT_EQ(Message(l), "Options must be set before initialisation");
    EXPECT_FALSE(l.MIDASsetAmplification(1001));
    EXPECT_FALSE(l.MIDASstartBackgroundPlay(-1));
    EXPECT_EQ(l.MIDASplaySample(1, 65535, 1, 11025, 64, 0), 0u);
    EXPECT_EQ(Message(l), "Invalid sample handle");
    EXPECT_EQ(l.MIDASloadRawSample("1.snd", 8, 0), 0u);
    EXPECT_EQ(Message(l), "Invalid sample type 8 (0 to 7)");
    EXPECT_EQ(l.MIDASloadRawSample("/nonexistent/1.snd", 7, 0), 0u);
    EXPECT_EQ(Message(l),
              "Cannot open sample file \"/nonexistent/1.snd\": No such file or directory");
    EXPECT_TRUE(l.MIDASclose());
    EXPECT_STREQ(l.MIDASgetErrorMessage(12345), "Unknown error 12345");
}

TEST(SdlLayerCalls, TheProgramsSetUpKeepsTheBufferShort) {
    SdlLayer l;
    l.MIDASstartup();
    for (auto [o, v] : {std::pair{11, 1}, {2, 9}, {3, 250}, {4, 4}})
        ASSERT_TRUE(l.MIDASsetOption(o, v));
    ASSERT_TRUE(l.MIDASinit()) << Message(l);
    // 256 frames / 44,100 Hz is about 5.8 ms, far less than the 250 given to option 3.
    EXPECT_LE(l.BufferFrames(), 256) << "under 6 ms at 44,100 Hz";
    l.MIDASclose();
}

TEST(SdlLayerCalls, WithoutADeviceItMixesOnlyWhenAsked) {
    SdlLayer l;
    l.MIDASstartup();
    // With no device, samples are mixed only inside RenderOffline, so the result does not depend
    // on timing.
    ASSERT_TRUE(l.MIDASsetOption(11, 0));
    ASSERT_TRUE(l.MIDASinit());
    ASSERT_TRUE(l.MIDASstartBackgroundPlay(0));
    ASSERT_TRUE(l.MIDASopenChannels(8));
    ASSERT_TRUE(l.MIDASallocAutoEffectChannels(8));
    const auto sample =
        l.MIDASloadRawSample((std::string(SORVANTO_DATA_DIR) + "/1.snd").c_str(), 7, 0);
    ASSERT_NE(sample, 0u) << Message(l);
    const auto handle = l.MIDASplaySample(sample, 65535, 1, 11025, 64, 0);
    ASSERT_NE(handle, 0u);
    // Two values per frame, left and right: 4410 frames need 8820.
    std::vector<std::int16_t> out(2 * 4410);
    ASSERT_TRUE(l.RenderOffline(out.data(), 4410));
    int loud = 0;
    // Silence would count 0 here; values up to 1000 either way are not taken as sound.
    for (std::int16_t v : out) loud += std::abs(v) > 1000;
    EXPECT_GT(loud, 100);
    EXPECT_TRUE(l.MIDASstopSample(handle));
    EXPECT_TRUE(l.MIDASfreeSample(sample));
    EXPECT_FALSE(l.MIDASfreeSample(sample)) << "freed already";
    l.MIDASclose();
}

} // namespace

TEST(SdlLayerCalls, OnlyARegularFileIsASample) {
    const std::string dir = MakeTempDir();
    const std::string fifo = dir + "/1.snd";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    SdlLayer l;
    l.MIDASstartup();
    ASSERT_TRUE(l.MIDASsetOption(11, 0));
    ASSERT_TRUE(l.MIDASinit());
    // A FIFO would block the start-up, /dev/zero never end.
    for (const std::string& path : {fifo, std::string("/dev/zero"), dir}) {
        // On Linux a directory can be opened for reading, so a successful open does not yet prove
        // that the path is a sample.
        EXPECT_EQ(l.MIDASloadRawSample(path.c_str(), 7, 0), 0u) << path;
        EXPECT_EQ(Message(l), "Cannot open sample file \"" + path + "\": not a regular file");
    }
    l.MIDASclose();
    std::filesystem::remove_all(dir);
}
