// SPDX-License-Identifier: GPL-3.0-or-later
// The mixer's cost with eight voices, and how long a strum takes to be heard:
// from StartStrum to the buffer holding the first string's first frame
// leaving the layer, with the real 25 ms timer ticking.
#include "model/globals.h"
#include "sdlsound/sdllayer.h"
#include "sound/midas.h"
#include "sound/mixer.h"
#include "sound/rawsample.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::vector<std::int16_t> StringSample(int s) {
    std::vector<std::int16_t> frames;
    std::string error;
    Sound::ReadRawSample(std::string(SORVANTO_DATA_DIR) + "/" + std::to_string(s) + ".snd", 7,
                         frames, error);
    return frames;
}

// One iteration mixes one second of output, in device-sized buffers, with
// eight looped voices at eight different rates.
void BM_MixSecondEightVoices(benchmark::State& state) {
    const int buffer = static_cast<int>(state.range(0));
    Sound::Mixer m(44100, 2);
    m.OpenChannels(8);
    m.AllocAutoChannels(8);
    m.SetAmplification(200);
    for (int v = 0; v < 8; ++v) {
        const std::uint32_t s = m.AddSample(StringSample(v % 6 + 1), true);
        m.Play({s, 65535, 1, static_cast<unsigned>(7358 + v * 4000), 64, 0});
    }
    std::vector<std::int16_t> out(2 * static_cast<std::size_t>(buffer));
    for (auto _ : state) {
        for (int done = 0; done < 44100; done += buffer) m.Mix(out.data(), buffer);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 44100);
}
BENCHMARK(BM_MixSecondEightVoices)->Arg(256)->Arg(441)->Unit(benchmark::kMicrosecond);

// One buffer of 256 frames: the longest the window thread can wait on the mixer's lock.
void BM_MixBuffer256EightVoices(benchmark::State& state) {
    Sound::Mixer m(44100, 2);
    m.OpenChannels(8);
    m.AllocAutoChannels(8);
    for (int v = 0; v < 8; ++v)
        m.Play({m.AddSample(StringSample(v % 6 + 1), true), 65535, 1,
                static_cast<unsigned>(7358 + v * 4000), 64, 0});
    std::vector<std::int16_t> out(2 * 256);
    for (auto _ : state) {
        m.Mix(out.data(), 256);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MixBuffer256EightVoices)->Unit(benchmark::kMicrosecond);

struct Leaving {
    std::mutex mutex;
    std::vector<std::array<std::int64_t, 3>> buffers; // first frame, frames, ns as it left
    static void Observe(void* self, std::int64_t first, int frames, std::int64_t ns) {
        auto* l = static_cast<Leaving*>(self);
        std::lock_guard lock(l->mutex);
        l->buffers.push_back({first, frames, ns});
    }
    std::optional<std::int64_t> LeftAt(std::int64_t frame) {
        std::lock_guard lock(mutex);
        for (const auto& b : buffers)
            if (frame >= b[0] && frame < b[0] + b[1]) return b[2];
        return std::nullopt;
    }
};

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void RunEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void BM_StrumToFirstSample(benchmark::State& state) {
    const QString old = QDir::currentPath();
    QDir::setCurrent(SORVANTO_DATA_DIR);
    Sound::ResetSoundState();
    Sound::UseSdlLayer();
    Sound::InitSound();
    auto* layer = dynamic_cast<Sound::SdlLayer*>(&Sound::Layer());
    Leaving leaving;
    QTimer timer1;
    timer1.setTimerType(Qt::PreciseTimer);
    timer1.setInterval(25);
    QObject::connect(&timer1, &QTimer::timeout, [] { Sound::StrumTick(); });
    Sound::setStrumTimerEnabled = [&timer1](bool on) { on ? timer1.start() : timer1.stop(); };
    if (!layer || !layer->mixer()) {
        state.SkipWithError("no audio device");
        return;
    }
    layer->SetMixObserver(&Leaving::Observe, &leaving);
    Globals::fret = {0, 0, 0, 0, 0, 0, 0}; // all open: string 6 sounds at the first tick
    double worst = 0;
    RunEvents(50);
    for (auto _ : state) {
        const std::int64_t t0 = NowNs();
        Sound::StartStrum();
        RunEvents(200); // the whole strum, and the buffers after it
        const auto start = layer->mixer()->StartFrame(Sound::playhandles[6]);
        const auto left = start ? leaving.LeftAt(*start) : std::nullopt;
        if (!left) {
            state.SkipWithError("the first string was not heard");
            break;
        }
        const double seconds = static_cast<double>(*left - t0) / 1e9;
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["worst_ms"] = worst * 1000;
    state.counters["buffer_frames"] = layer->BufferFrames();
    layer->SetMixObserver(nullptr, nullptr);
    Sound::CloseSound();
    Sound::setStrumTimerEnabled = nullptr;
    QDir::setCurrent(old);
}
BENCHMARK(BM_StrumToFirstSample)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound card needed
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
