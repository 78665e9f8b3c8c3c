// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer layer on its own, as the command-line tool uses it: no device to
// open, and a program without a real layer sounds through it.
#include "sound/layer.h"
#include "sound/mixerlayer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the mixer layer through its own calls, with no audio device behind it. Option 11 decides
// the outcome of MIDASinit here: with 1 it fails for want of a device, with 0 it succeeds and
// RenderOffline delivers the frames. Failures are read back as a code and then its message.
std::string Message(Sound::MixerLayer& l) {
    return l.MIDASgetErrorMessage(l.MIDASgetLastError());
}

TEST(MixerLayer, HasNoDeviceToOpen) {
    Sound::MixerLayer l;
    ASSERT_TRUE(l.MIDASstartup());
    ASSERT_TRUE(l.MIDASsetOption(11, 1));
    EXPECT_FALSE(l.MIDASinit());
    EXPECT_EQ(l.MIDASgetLastError(), Sound::errAudio);
    EXPECT_EQ(Message(l), "This program has no audio device");
    EXPECT_EQ(l.mixer(), nullptr);
    EXPECT_FALSE(l.MIDASopenChannels(8)) << "not initialised";
}

TEST(MixerLayer, OfflineItMixesWhatItIsAskedFor) {
    Sound::MixerLayer l;
    l.MIDASstartup();
    ASSERT_TRUE(l.MIDASsetOption(11, 0));
    ASSERT_TRUE(l.MIDASinit()) << Message(l);
    EXPECT_EQ(l.BufferFrames(), 256);
    ASSERT_TRUE(l.MIDASstartBackgroundPlay(0));
    // Filled with 7 so that the zeros checked below prove the buffer was written.
    std::vector<std::int16_t> out(2 * 100, 7);
    ASSERT_TRUE(l.RenderOffline(out.data(), 100));
    EXPECT_EQ(l.mixer()->Position(), 100);
    for (std::int16_t v : out) ASSERT_EQ(v, 0) << "silence without a sound";
    EXPECT_TRUE(l.MIDASclose());
    EXPECT_FALSE(l.RenderOffline(out.data(), 100)) << "closed";
}

TEST(MixerLayer, IsTheLayerOfAProgramWithoutARealOne) {
    // Both settings are shared by the program, so they are cleared first.
    Sound::SetLayer(nullptr);
    Sound::SetRealLayer(nullptr);
    EXPECT_NE(dynamic_cast<Sound::MixerLayer*>(&Sound::Layer()), nullptr);
    Sound::MixerLayer mine;
    Sound::SetRealLayer(&mine);
    EXPECT_EQ(&Sound::Layer(), &mine);
    // mine is a local object, so the pointer to it must not outlive the test.
    Sound::SetRealLayer(nullptr);
}

} // namespace
