// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer on its own, rendering offline: rates, fades, handles, channels, levels.
#include "sound/mixer.h"
#include "sound/rawsample.h"
#include "tests/sound/analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

using Sound::Mixer;
using Fault = Mixer::Fault;

// Drives the mixer without a device: a test adds synthetic samples, plays them, mixes a chosen
// number of frames into a buffer and checks the numbers. Channels must be opened, then some made
// automatic, before a sound can pick its own channel. Sine samples show pitch, constant ones show
// fades and levels, and the timing tests pass clock times in nanoseconds to compare start frames.
// The last test covers the decoding of raw sample bytes into 16-bit frames.
constexpr double kPi = 3.14159265358979323846;

// One cycle takes period frames, so period 100 played at 44100 gives 441 Hz. The default amplitude
// is about half of full scale.
std::vector<std::int16_t> Sine(int period, int frames, int amplitude = 16000) {
    std::vector<std::int16_t> v(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        v[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(amplitude * std::sin(2 * kPi * i / period)));
    return v;
}

// With a constant input, any change in the output comes from a fade, a gain or the end of the
// sound.
std::vector<std::int16_t> Dc(int frames, int level = 16000) {
    return std::vector<std::int16_t>(static_cast<std::size_t>(frames),
                                     static_cast<std::int16_t>(level));
}

// A mixer of one channel at amplification 100: a voice comes out at its own level.
struct MixerTest : ::testing::Test {
    Mixer m{44100, 2};
    // The order matters: automatic channels are taken from those already open. With just one
    // channel, a second sound has to displace the first.
    void SetUp() override {
        ASSERT_EQ(m.OpenChannels(1), Fault::None);
        ASSERT_EQ(m.AllocAutoChannels(1), Fault::None);
        m.SetAmplification(100);
    }
    // Continues the stream where the last call stopped, so a test can render, act, and render
    // again. The buffer holds two values a frame.
    std::vector<std::int16_t> Render(int frames) {
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
        m.Mix(out.data(), frames);
        return out;
    }
    // Left and right alternate, so frame i has its left value at index 2 * i.
    static std::vector<double> Left(const std::vector<std::int16_t>& s) {
        std::vector<double> l;
        for (std::size_t i = 0; i < s.size(); i += 2) l.push_back(s[i]);
        return l;
    }
    std::uint32_t Add(std::vector<std::int16_t> f, bool loop = false) {
        return m.AddSample(std::move(f), loop);
    }
    std::uint32_t Play(std::uint32_t sample, unsigned rate = 44100, int pan = 0) {
        Mixer::PlayParams p;
        p.sample = sample;
        p.rate = rate;
        p.panning = pan;
        return m.Play(p);
    }
};

TEST_F(MixerTest, PlaysASampleAtTheRateAsked) {
    // A sine of 100 frames a period sounds rate / 100 Hz.
    const std::uint32_t s = Add(Sine(100, 20000));
    for (unsigned rate : {5000u, 11025u, 22050u, 30000u, 44100u}) {
        SCOPED_TRACE(rate);
        // A new mixer for each rate keeps earlier sounds out of the measurement. Its amplification
        // is left alone, as pitch does not depend on level.
        Mixer fresh(44100, 2);
        fresh.OpenChannels(1);
        fresh.AllocAutoChannels(1);
        Mixer::PlayParams p;
        p.sample = fresh.AddSample(Sine(100, 20000), false);
        p.rate = rate;
        fresh.Play(p);
        // Even at 44100 this uses 8192 of the 20000 sample frames, so the sound cannot end while
        // it is measured.
        std::vector<std::int16_t> out(2 * 8192);
        fresh.Mix(out.data(), 8192);
        const auto left = Left(out);
        // Starts at frame 512, clear of the fade-in. The aim is 50 Hz for rate 5000 and 441 Hz for
        // 44100; one cent at 441 Hz is about 0.25 Hz.
        const double hz = SoundCheck::EstimatePitch(left, 44100, rate / 100.0, 512, 4096);
        EXPECT_NEAR(SoundCheck::Cents(hz, rate / 100.0), 0.0, 1.0);
    }
    EXPECT_NE(s, 0u);
}

TEST_F(MixerTest, InterpolatesLinearlyBetweenSampleFrames) {
    std::vector<std::int16_t> ramp;
    for (int i = 0; i < 2000; ++i) ramp.push_back(static_cast<std::int16_t>(i * 10));
    Play(Add(ramp), 22050); // half a sample frame per output frame
    const auto left = Left(Render(1000));
    // Output frame 201 reads position 100.5, between 1000 and 1010, and should give 1005. Taking
    // the nearest frame would be 5 off, well outside the tolerance.
    for (int i = 200; i < 210; ++i) EXPECT_NEAR(left[i], i * 5.0, 1.0) << i;
}

TEST_F(MixerTest, FadesInAtTheStartAndOutAtAStop) {
    const std::uint32_t h = Play(Add(Dc(44100)));
    auto left = Left(Render(512));
    EXPECT_LT(std::abs(left[0]), 16000 / 32 + 1) << "no step at the start";
    EXPECT_NEAR(left[Mixer::kFadeInFrames + 10], 16000, 2);
    m.Stop(h);
    left = Left(Render(512));
    EXPECT_GT(left[0], 15000) << "a stop fades rather than cuts";
    for (std::size_t i = 1; i < left.size(); ++i)
        EXPECT_LE(std::abs(left[i] - left[i - 1]), 16000.0 / Mixer::kFadeOutFrames + 2) << i;
    // The fade has a fixed length, after which the output is exactly zero although the sample has
    // frames left.
    EXPECT_EQ(left[Mixer::kFadeOutFrames + 1], 0);
}

TEST_F(MixerTest, FadesToSilenceAtTheEndOfASample) {
    Play(Add(Dc(1000)));
    const auto left = Left(Render(1200));
    EXPECT_NEAR(left[500], 16000, 2);
    for (std::size_t i = 600; i < left.size(); ++i)
        EXPECT_LE(std::abs(left[i] - left[i - 1]), 16000.0 / Mixer::kFadeOutFrames + 2) << i;
    // At this rate one sample frame makes one output frame, so silence at 1000 means the fade uses
    // the sample's own last frames and is not added after them.
    EXPECT_EQ(left[1000], 0);
}

TEST_F(MixerTest, LoopedSamplesPlayOnAndUnloopedOnesEnd) {
    const std::uint32_t looped = Add(Dc(100), true), once = Add(Dc(100));
    const std::uint32_t h = Play(looped);
    // Ten times the sample's length, so the loop must have gone round.
    Render(1000);
    EXPECT_TRUE(m.IsPlaying(h));
    const std::uint32_t h2 = Play(once); // takes the only channel
    EXPECT_FALSE(m.IsPlaying(h));
    Render(1000);
    EXPECT_FALSE(m.IsPlaying(h2));
}

TEST_F(MixerTest, StaleHandlesNeverStopTheSoundThatReusedTheChannel) {
    const std::uint32_t s = Add(Dc(400));
    const std::uint32_t first = Play(s);
    Render(1000); // the first sound has ended
    EXPECT_EQ(m.Stop(first), Fault::None) << "a handle stays valid after its sound ends";
    const std::uint32_t second = Play(s); // same channel
    // Guards the next check: were the handles equal, stopping the first would rightly stop the
    // second.
    ASSERT_NE(second, first);
    EXPECT_EQ(m.Stop(first), Fault::None);
    EXPECT_TRUE(m.IsPlaying(second));
    EXPECT_EQ(m.Stop(second), Fault::None);
    // False straight after the stop, though the fade is still to be mixed.
    EXPECT_FALSE(m.IsPlaying(second));
}

TEST_F(MixerTest, RefusesWhatIsNotAHandle) {
    // 0 is also what a refused Play returns, so stopping a sound that never started reports
    // BadHandle.
    for (std::uint32_t bad : {0u, 0xFFFFFFFFu}) EXPECT_EQ(m.Stop(bad), Fault::BadHandle) << bad;
    EXPECT_EQ(m.FreeSample(0), Fault::BadSample);
    Mixer::Fault f;
    Mixer::PlayParams p;
    p.sample = 12345;
    EXPECT_EQ(m.Play(p, &f), 0u);
    EXPECT_EQ(f, Fault::BadSample);
}

TEST_F(MixerTest, RefusesOutOfRangeParameters) {
    // Each case has one wrong field, so the fault is unambiguous. Channel 65535 asks for an
    // automatic choice; channel 1 fails because the fixture opened just channel 0. Volume 64 and
    // panning from -64 to 64 are the limits probed here.
    struct Case {
        unsigned channel, rate, volume;
        int panning;
        Fault fault;
    } cases[] = {
        {65535, 0, 64, 0, Fault::BadRate},          {65535, 192001, 64, 0, Fault::BadRate},
        {65535, 44100, 65, 0, Fault::BadVolume},    {65535, 44100, 64, 65, Fault::BadPanning},
        {65535, 44100, 64, -65, Fault::BadPanning}, {1, 44100, 64, 0, Fault::BadChannel}};
    const std::uint32_t s = Add(Dc(10));
    for (const auto& c : cases) {
        Mixer::Fault f;
        EXPECT_EQ(m.Play({s, c.channel, 1, c.rate, c.volume, c.panning}, &f), 0u);
        EXPECT_EQ(f, c.fault) << c.channel << " " << c.rate << " " << c.volume << " " << c.panning;
    }
}

TEST(MixerChannels, AutomaticChoiceTakesAFreeChannelThenTheOldestSound) {
    Mixer m(44100, 2);
    m.OpenChannels(3);
    m.AllocAutoChannels(2);
    const std::uint32_t s = m.AddSample(Dc(44100), false);
    Mixer::PlayParams p{s, 65535, 1, 44100, 64, 0};
    // a is started before b, which makes it the older one when c needs room.
    const std::uint32_t a = m.Play(p), b = m.Play(p);
    EXPECT_TRUE(m.IsPlaying(a) && m.IsPlaying(b));
    const std::uint32_t c = m.Play(p); // both busy: the oldest, a, gives way
    EXPECT_FALSE(m.IsPlaying(a));
    EXPECT_TRUE(m.IsPlaying(b) && m.IsPlaying(c));
    // A sound of higher priority is not taken by one of lower.
    Mixer::PlayParams high = p;
    high.priority = 5;
    // Priority 5 displaces b and c, which have priority 1, so both automatic channels now hold
    // sounds that p may not take.
    const std::uint32_t d = m.Play(high), e = m.Play(high);
    EXPECT_TRUE(m.IsPlaying(d) && m.IsPlaying(e));
    Mixer::Fault f;
    // Refused although channel 2 is idle: the automatic choice looks no further than the two
    // channels set aside for it.
    EXPECT_EQ(m.Play(p, &f), 0u);
    EXPECT_EQ(f, Fault::NoFreeChannel);
    // Channel 2 is not automatic, but can be asked for by number.
    Mixer::PlayParams fixed = p;
    fixed.channel = 2;
    EXPECT_TRUE(m.IsPlaying(m.Play(fixed)));
}

TEST(MixerChannels, SetUpFaults) {
    // The checks build on one another. Refused counts open nothing, so opening 8 still works; 9
    // automatic channels are then too many for the 8 open.
    Mixer m(44100, 2);
    EXPECT_EQ(m.AllocAutoChannels(1), Fault::NoChannels);
    EXPECT_EQ(m.OpenChannels(0), Fault::BadCount);
    EXPECT_EQ(m.OpenChannels(33), Fault::BadCount);
    EXPECT_EQ(m.OpenChannels(8), Fault::None);
    EXPECT_EQ(m.OpenChannels(8), Fault::ChannelsOpen);
    EXPECT_EQ(m.AllocAutoChannels(9), Fault::BadCount);
    EXPECT_EQ(m.AllocAutoChannels(8), Fault::None);
    EXPECT_EQ(m.AllocAutoChannels(8), Fault::AutoAllocated);
    m.FreeAutoChannels();
    Mixer::Fault f;
    // Asks for an automatic channel after these were given back; the eight channels are still
    // open, so this has a fault of its own.
    m.Play({m.AddSample(Dc(10), false), 65535, 1, 44100, 64, 0}, &f);
    EXPECT_EQ(f, Fault::NoAutoChannels);
}

TEST_F(MixerTest, FreeingASampleFadesItsSoundAndRetiresTheHandle) {
    const std::uint32_t s = Add(Dc(44100));
    const std::uint32_t h = Play(s);
    Render(200);
    EXPECT_EQ(m.FreeSample(s), Fault::None);
    // The handle is dead at once, while the sound itself fades out in the next frames rendered.
    EXPECT_FALSE(m.IsPlaying(h));
    const auto left = Left(Render(400));
    EXPECT_GT(left[0], 15000) << "fades out, is not cut";
    EXPECT_EQ(left[300], 0);
    EXPECT_EQ(m.FreeSample(s), Fault::BadSample);
    const std::uint32_t again = Add(Dc(10));
    EXPECT_NE(again, s) << "a new sample in the same slot has a new handle";
}

TEST(MixerLevels, AFullStrumIsSqueezedNotWrapped) {
    Mixer m(44100, 2);
    m.OpenChannels(8);
    m.AllocAutoChannels(8);
    m.SetAmplification(1000);
    const std::uint32_t s = m.AddSample(Dc(44100, 32767), false);
    // Eight full-scale voices add up to 262136 before amplification, eight times what 16 bits can
    // hold.
    for (int i = 0; i < 8; ++i) m.Play({s, 65535, 1, 44100, 64, 0});
    std::vector<std::int16_t> out(2 * 2048);
    m.Mix(out.data(), 2048);
    // Odd indices are the right channel. Over the first 200 frames the level may only rise or
    // hold, so squeezing leaves no dip during the fade-in; index 1 is compared with itself.
    for (std::size_t i = 1; i < 2 * 200; i += 2) EXPECT_GE(out[i], out[i > 2 ? i - 2 : i]) << i;
    for (std::int16_t v : out) ASSERT_GE(v, 0) << "never wraps round";
    EXPECT_EQ(out[2 * 1000], 32767);
}

TEST(MixerLevels, PanningAndMonoOutput) {
    Mixer stereo(44100, 2);
    stereo.OpenChannels(1);
    stereo.AllocAutoChannels(1);
    stereo.SetAmplification(100);
    // Volume 32 of 64 halves 16000 to 8000. Panning -64 sends it to the left without raising it,
    // and the right stays at zero.
    stereo.Play({stereo.AddSample(Dc(4000), false), 65535, 1, 44100, 32, -64});
    std::vector<std::int16_t> out(2 * 400);
    stereo.Mix(out.data(), 400);
    EXPECT_NEAR(out[2 * 300], 8000, 2) << "half volume, on the left";
    EXPECT_EQ(out[2 * 300 + 1], 0);

    Mixer mono(44100, 1);
    mono.OpenChannels(1);
    mono.AllocAutoChannels(1);
    mono.SetAmplification(100);
    mono.Play({mono.AddSample(Dc(4000), false), 65535, 1, 44100, 64, 64});
    std::vector<std::int16_t> one(400);
    mono.Mix(one.data(), 400);
    // Mono has one value a frame, so the index is the frame itself. The average of 0 on the left
    // and 16000 on the right is 8000.
    EXPECT_NEAR(one[300], 8000, 2) << "right only, averaged into one channel";
}

TEST(MixerTiming, ASoundStartedByTheClockLandsWhereTheCallCame) {
    Mixer m(44100, 2);
    m.OpenChannels(2);
    m.AllocAutoChannels(2);
    const std::uint32_t s = m.AddSample(Dc(44100), false);
    std::vector<std::int16_t> out(2 * 256);
    m.Mix(out.data(), 256, 1'000'000'000); // a buffer at t = 1 s
    // 2 ms after that buffer began: 88 frames into the next one.
    const std::uint32_t a = m.PlayTimed({s, 65535, 1, 44100, 64, 0}, 1'002'000'000);
    EXPECT_EQ(m.StartFrame(a), 256 + 88);
    // A late audio thread does not push a sound further than two buffers on.
    const std::uint32_t b = m.PlayTimed({s, 65535, 1, 44100, 64, 0}, 2'000'000'000);
    EXPECT_EQ(m.StartFrame(b), 256 + 512);
    m.Mix(out.data(), 256, 1'005'800'000);
    // This buffer begins at frame 256, so index 87 is frame 343, the last one before the sound.
    EXPECT_EQ(out[2 * 87], 0);
    EXPECT_GT(out[2 * 88], 0) << "the first frame of the sound";
}

TEST(MixerTiming, SoundsOnTheBeatKeepTheirSpacingHoweverLateTheCallsCome) {
    Mixer m(44100, 2);
    m.OpenChannels(8);
    m.AllocAutoChannels(8);
    const std::uint32_t s = m.AddSample(Dc(44100), false);
    const Mixer::PlayParams p{s, 65535, 1, 44100, 64, 0};
    constexpr std::int64_t t0 = 1'000'000'000, ms = 1'000'000;
    constexpr std::int64_t lead = Mixer::kBeatLeadNs * 44100 / 1'000'000'000; // 882 frames
    std::vector<std::int16_t> out(2 * 256);
    m.Mix(out.data(), 256, t0);
    // The first string stands for 2 ms after that buffer began: 88 frames
    // into the next one, and the lead after that.
    const std::uint32_t a = m.PlayOnBeat(p, t0 + 2 * ms);
    // 256 + 88 + 882 = 1226. The lead leaves room for later calls to arrive before their frames
    // are mixed.
    ASSERT_EQ(m.StartFrame(a), 256 + 88 + lead);
    m.Mix(out.data(), 256, t0 + 9 * ms); // the mixing thread 3 ms late
    // The next ones 25 and 50 ms on, however late their calls come: 25 ms
    // is 1102.5 frames, rounded half up.
    const std::uint32_t b = m.PlayOnBeat(p, t0 + 27 * ms);
    EXPECT_EQ(m.StartFrame(b), 344 + lead + 1103);
    const std::uint32_t c = m.PlayOnBeat(p, t0 + 52 * ms);
    // Measured from the first sound of the beat, not from b, so rounding does not add up: 2205
    // frames, where two steps of 1103 would make 2206.
    EXPECT_EQ(m.StartFrame(c), 344 + lead + 2205);
    // A call that comes after its frame was mixed starts the lead after the
    // stream mixed so far and begins a new beat.
    for (int i = 0; i < 20; ++i) m.Mix(out.data(), 256, t0 + 60 * ms + i * 5800 * 1000);
    // Two buffers and then twenty more: 22 * 256 = 5632 frames.
    const std::int64_t mixed = m.Position();
    const std::uint32_t d = m.PlayOnBeat(p, t0 + 77 * ms);
    // The old beat would put this 75 ms after a, near frame 4533, which has already been mixed. It
    // starts at 5632 + 882 = 6514 instead.
    EXPECT_EQ(m.StartFrame(d), mixed + lead);
    const std::uint32_t e = m.PlayOnBeat(p, t0 + 102 * ms);
    // Counted from d, which now anchors the beat: 6514 + 1103 = 7617.
    EXPECT_EQ(m.StartFrame(e), mixed + lead + 1103);
    // Past the beat's length a sound begins a beat of its own, by the clock
    // (here at most two buffers on).
    const std::uint32_t f = m.PlayOnBeat(p, t0 + 77 * ms + Mixer::kBeatNs + ms);
    EXPECT_EQ(m.StartFrame(f), mixed + 2 * 256 + lead);
}

struct DecodeCase {
    int type;
    std::string bytes;
    std::vector<std::int16_t> frames;
};

// Lengths are given because the data contains zero bytes, which would end a plain string literal.
// Eight-bit values are scaled by 256, so 0xFF unsigned becomes 127 * 256. Unsigned 16-bit values
// have 32768 taken off: 0x0001 becomes -32767.
TEST(RawSample, DecodesEachSampleType) {
    const DecodeCase cases[] = {
        {0, std::string("\x80\xFF\x00", 3), {0, 127 * 256, -128 * 256}}, // 8-bit unsigned
        {2, std::string("\x00\x7F\x80", 3), {0, 127 * 256, -128 * 256}}, // 8-bit signed
        {1, std::string("\x80\x00\x00\x01", 4), {0, -32767}},       // 16-bit unsigned big-endian
        {3, std::string("\x01\x02\xFE\xFE", 4), {0x0102, -0x0102}}, // 16-bit signed big-endian
        {7,
         std::string("\x02\x01\xFE\xFF\x05", 5),
         {0x0102, -2}},                                      // little-endian, odd byte dropped
        {5, std::string("\x00\x80\xFF\xFF", 4), {0, 32767}}, // 16-bit unsigned little-endian
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sound::DecodeRawSample(c.bytes, c.type), c.frames) << c.type;
}

} // namespace
