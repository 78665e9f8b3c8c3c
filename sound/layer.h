// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// The seventeen calls the program makes into its sound layer, behind a small
// interface so that tests can install a fake that records them. The window
// program's real layer mixes over SDL2 audio; a program without one gets
// the mixer layer, which has no output device.
namespace Sound {

using MIDASsample = std::uint32_t;           // 0 = no sample
using MIDASsamplePlayHandle = std::uint32_t; // 0 = no sound started

// Channel number that lets the layer choose a free channel itself.
constexpr unsigned kAutoChannel = 65535;

// The options of MIDASsetOption and the values the program gives them.
enum SoundOption : int {
    kOptionOutputMode = 2,      // kOutputStereo or kOutputMono, always 16-bit
    kOptionMixBufferMs = 3,     // the mixing buffer's length in milliseconds
    kOptionMixBufferBlocks = 4, // the blocks the mixing buffer is cut into
    kOptionOutputDevice = 11,   // kDefaultDevice, or kNoDevice to mix offline only
};
constexpr int kOutputMono = 1;
constexpr int kOutputStereo = 9;
constexpr int kNoDevice = 0;
constexpr int kDefaultDevice = 1;

struct SoundLayer {
    virtual ~SoundLayer() = default;

    virtual bool MIDASstartup() = 0;
    virtual bool MIDASsetOption(int option, int value) = 0;
    virtual bool MIDASinit() = 0;
    virtual bool MIDASstartBackgroundPlay(int pollRate) = 0;
    virtual bool MIDASsetAmplification(int amplification) = 0;
    virtual bool MIDASopenChannels(int channels) = 0;
    virtual bool MIDASallocAutoEffectChannels(int channels) = 0;
    virtual MIDASsample MIDASloadRawSample(const char* fileName, int sampleType,
                                           int loopSample) = 0;
    virtual MIDASsamplePlayHandle MIDASplaySample(MIDASsample sample, unsigned channel,
                                                  int priority, unsigned rate, unsigned volume,
                                                  int panning) = 0;
    virtual bool MIDASstopSample(MIDASsamplePlayHandle playHandle) = 0;
    virtual bool MIDASfreeSample(MIDASsample sample) = 0;
    virtual bool MIDASfreeAutoEffectChannels() = 0;
    virtual bool MIDAScloseChannels() = 0;
    virtual bool MIDASstopBackgroundPlay() = 0;
    virtual bool MIDASclose() = 0;
    virtual int MIDASgetLastError() = 0;
    // The text stays valid until the next call into the layer.
    virtual const char* MIDASgetErrorMessage(int errorCode) = 0;

    // Not a library call: the moment (steady clock, nanoseconds) that the
    // next MIDASplaySample stands for. A strum's tick names the time it was
    // due, so that its string keeps its place in the rhythm to the sample
    // even when the tick itself came late. A layer without a clock ignores it.
    virtual void SetNextPlayTime(std::int64_t dueNs) { static_cast<void>(dueNs); }
};

// The layer in use: the one installed by SetLayer, else the real one.
SoundLayer& Layer();
// Installs a layer (not owned); nullptr goes back to the real one.
void SetLayer(SoundLayer* layer);
// Sets the program's real layer (not owned).
void SetRealLayer(SoundLayer* layer);

} // namespace Sound
