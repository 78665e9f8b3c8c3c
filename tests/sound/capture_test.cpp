// SPDX-License-Identifier: GPL-3.0-or-later
// The strum as it leaves the real layer: SDL's disk driver writes the mixed
// stream to a file in real time while a precise 25 ms QTimer drives the
// ticks, as the main window does, and every core of the machine is kept
// busy. The file is then taken apart: where each string starts, and which
// note each string sounds.
#include "model/globals.h"
#include "sound/midas.h"
#include "sound/mixer.h"
#include "sound/rawsample.h"
#include "tests/sound/analysis.h"
#include "tests/sound/busycores.h"
#include "tests/sound/fakelayer.h"
#include "tests/sound/scoped.h"

#include <QEventLoop>
#include <QTimer>

#include <cmath>
#include <cstdio>

namespace {

constexpr double kRate = 44100;
// Each string is placed at its sample: 25 ms is 1102.5 frames, so the gaps
// are 1102 or 1103 frames, well inside a millisecond.
constexpr double kTolMs = 1.0;

// One struck string of x32010, in strum order: its MIDI note and its sound
// alone (the left channel), as the mixer renders it from the sample file.
struct Voice {
    int string;
    int midi;
    std::vector<double> alone;
    std::size_t onset = 0;
};

std::vector<Voice> X32010Voices() {
    std::vector<Voice> voices = {{5, 48, {}}, {4, 52, {}}, {3, 55, {}}, {2, 60, {}}, {1, 64, {}}};
    for (Voice& v : voices) {
        Sound::Mixer m(44100, 2);
        m.OpenChannels(8);
        m.AllocAutoChannels(8);
        m.SetAmplification(200); // as the program sets the layer up
        std::vector<std::int16_t> frames;
        std::string error;
        Sound::ReadRawSample(std::string(SORVANTO_DATA_DIR) + "/" + std::to_string(v.string) +
                                 ".snd",
                             7, frames, error);
        Sound::Mixer::PlayParams p;
        p.sample = m.AddSample(std::move(frames), false);
        p.rate = static_cast<unsigned>(Sound::NoteRate(v.string));
        m.Play(p);
        std::vector<std::int16_t> out(2 * 44100);
        m.Mix(out.data(), 44100);
        for (std::size_t i = 0; i < out.size(); i += 2) v.alone.push_back(out[i]);
    }
    return voices;
}

// y less every voice but `except`, each at its onset.
std::vector<double> Without(const std::vector<double>& y, const std::vector<Voice>& voices,
                            std::size_t count, int except) {
    std::vector<double> r = y;
    for (std::size_t k = 0; k < count; ++k) {
        if (static_cast<int>(k) == except) continue;
        for (std::size_t i = 0; i < voices[k].alone.size() && voices[k].onset + i < r.size(); ++i)
            r[voices[k].onset + i] -= voices[k].alone[i];
    }
    return r;
}

// The start of voice k: the shift at which its sound, laid over what the
// earlier strings left, matches the stream best.
std::size_t FindOnset(const std::vector<double>& y, const std::vector<Voice>& voices, std::size_t k,
                      std::size_t from, std::size_t to) {
    const std::vector<double> rest = Without(y, voices, k, -1);
    constexpr std::size_t kWindow = 1024;
    std::size_t best = from;
    double bestErr = INFINITY;
    for (std::size_t at = from; at <= to && at + kWindow < rest.size(); ++at) {
        double err = 0;
        for (std::size_t i = 0; i < kWindow && err < bestErr; ++i) {
            const double d = rest[at + i] - voices[k].alone[i];
            err += d * d;
        }
        if (err < bestErr) bestErr = err, best = at;
    }
    return best;
}

// Runs the event loop itself (QTest::qWait sleeps between its passes, which
// would bunch the ticks together).
void RunEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

class StrumCapture : public SoundTest {
  protected:
    void SetUp() override {
        SoundTest::SetUp();
        Sound::SetLayer(nullptr);
    }

    // Strums the default fingering with the real layer; the left channel of what it wrote.
    std::vector<double> Capture() {
        const std::string file = MakeTempDir() + "/strum.raw";
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv path("SDL_DISKAUDIOFILE", file.c_str());
        ScopedEnv pace("SDL_DISKAUDIODELAY", nullptr); // the driver's own real-time pace
        ScopedDir here(SORVANTO_DATA_DIR);
        QTimer timer1;
        timer1.setTimerType(Qt::PreciseTimer);
        timer1.setInterval(25);
        QObject::connect(&timer1, &QTimer::timeout, [] { Sound::StrumTick(); });
        Sound::setStrumTimerEnabled = [&timer1](bool on) { on ? timer1.start() : timer1.stop(); };
        Sound::InitSound();
        {
            const BusyCores load;
            RunEvents(50);
            Sound::StartStrum();
            RunEvents(600);
        }
        Sound::CloseSound();
        Sound::setStrumTimerEnabled = nullptr;
        return SoundCheck::ReadPcm16(file, 2, 0);
    }
};

TEST_F(StrumCapture, FiveStringsTwentyFiveMillisecondsApartEachOnItsNote) {
    ASSERT_EQ(Globals::fret, Globals::kDefaultFingering); // x32010
    std::vector<Voice> voices = X32010Voices();
    std::vector<double> y;
    std::vector<double> gapsMs;
    // A tick later than the mixing thread's lead would still miss its frame:
    // a machine that stalls the test for that long gets a few tries.
    for (int attempt = 0; attempt < 3; ++attempt) {
        y = Capture();
        ASSERT_TRUE(messages.empty()) << messages.front();
        ASSERT_GT(y.size(), static_cast<std::size_t>(0.5 * kRate))
            << "the disk driver wrote little";
        // Silence until string 5: string 6 is muted, its tick plays nothing.
        std::size_t first = 0;
        while (first < y.size() && y[first] == 0) ++first;
        ASSERT_LT(first, y.size()) << "nothing was heard";
        voices[0].onset = FindOnset(y, voices, 0, first > 100 ? first - 100 : 0, first + 100);
        for (std::size_t k = 1; k < voices.size(); ++k) {
            const std::size_t prev = voices[k - 1].onset;
            voices[k].onset =
                FindOnset(y, voices, k, prev + static_cast<std::size_t>(0.010 * kRate),
                          prev + static_cast<std::size_t>(0.045 * kRate));
        }
        gapsMs.clear();
        for (std::size_t k = 1; k < voices.size(); ++k)
            gapsMs.push_back((voices[k].onset - voices[k - 1].onset) * 1000.0 / kRate);
        if (std::all_of(gapsMs.begin(), gapsMs.end(),
                        [](double g) { return std::fabs(g - 25.0) <= kTolMs; }))
            break;
    }
    std::printf("onset gaps with %u busy threads:", std::thread::hardware_concurrency());
    for (double g : gapsMs) std::printf(" %.2f", g);
    std::printf(" ms\n");
    for (std::size_t k = 0; k < gapsMs.size(); ++k)
        EXPECT_NEAR(gapsMs[k], 25.0, kTolMs)
            << "from string " << voices[k].string << " to string " << voices[k + 1].string;

    // Taking away all five leaves next to nothing: the stream is these strings.
    const std::size_t start = voices[0].onset, span = static_cast<std::size_t>(0.4 * kRate);
    const auto residual = Without(y, voices, voices.size(), -1);
    EXPECT_LT(SoundCheck::Rms(residual, start, span), 0.02 * SoundCheck::Rms(y, start, span));

    // Each string alone, with the others taken away, sounds its fretted note.
    for (std::size_t k = 0; k < voices.size(); ++k) {
        const auto alone = Without(y, voices, voices.size(), static_cast<int>(k));
        const double want = SoundCheck::NoteHz(voices[k].midi);
        const double hz = SoundCheck::EstimatePitch(
            alone, kRate, want, voices[k].onset + static_cast<std::size_t>(0.03 * kRate),
            static_cast<std::size_t>(0.2 * kRate));
        EXPECT_NEAR(SoundCheck::Cents(hz, want), 0.0, 10.0)
            << "string " << voices[k].string << ": " << hz << " Hz";
    }
}

} // namespace
