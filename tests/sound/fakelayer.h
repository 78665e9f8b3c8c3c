// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "sound/layer.h"
#include "tests/common/fixture.h"

#include <functional>
#include <string>
#include <vector>

// A sound layer that writes down every call, as "MIDASsetOption(2,9)", and
// fails the one call named in failOn.
struct FakeLayer : Sound::SoundLayer {
    std::vector<std::string> calls;
    std::string failOn;
    Sound::MIDASsample nextSample = 101;
    Sound::MIDASsamplePlayHandle nextPlay = 1001;

    bool Record(const std::string& call);
    bool MIDASstartup() override;
    bool MIDASsetOption(int option, int value) override;
    bool MIDASinit() override;
    bool MIDASstartBackgroundPlay(int pollRate) override;
    bool MIDASsetAmplification(int amplification) override;
    bool MIDASopenChannels(int channels) override;
    bool MIDASallocAutoEffectChannels(int channels) override;
    Sound::MIDASsample MIDASloadRawSample(const char* fileName, int sampleType,
                                          int loopSample) override;
    Sound::MIDASsamplePlayHandle MIDASplaySample(Sound::MIDASsample sample, unsigned channel,
                                                 int priority, unsigned rate, unsigned volume,
                                                 int panning) override;
    bool MIDASstopSample(Sound::MIDASsamplePlayHandle playHandle) override;
    bool MIDASfreeSample(Sound::MIDASsample sample) override;
    bool MIDASfreeAutoEffectChannels() override;
    bool MIDAScloseChannels() override;
    bool MIDASstopBackgroundPlay() override;
    bool MIDASclose() override;
    int MIDASgetLastError() override;
    const char* MIDASgetErrorMessage(int errorCode) override;
};

// The program state reset, the fake layer installed, Timer1 and the
// program's end observed.
class SoundTest : public StateTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The calls recorded since the last Take.
    std::vector<std::string> Take();

    FakeLayer fake;
    std::vector<bool> timerCalls; // each setStrumTimerEnabled, in order
    std::vector<int> exits;       // each App::Terminate status
    std::function<void(int)> savedTerminate;
};
