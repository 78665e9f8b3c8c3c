// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "sound/layer.h"
#include "tests/common/fixture.h"

#include <functional>
#include <string>
#include <vector>

// A sound layer that writes down every call, as "MIDASsetOption(2,9)", and
// fails the one call named in failOn.
struct FakeLayer : Midas::SoundLayer {
    std::vector<std::string> calls;
    std::string failOn;
    Midas::MIDASsample nextSample = 101;
    Midas::MIDASsamplePlayHandle nextPlay = 1001;

    bool Record(const std::string& call);
    bool MIDASstartup() override;
    bool MIDASsetOption(int option, int value) override;
    bool MIDASinit() override;
    bool MIDASstartBackgroundPlay(int pollRate) override;
    bool MIDASsetAmplification(int amplification) override;
    bool MIDASopenChannels(int channels) override;
    bool MIDASallocAutoEffectChannels(int channels) override;
    Midas::MIDASsample MIDASloadRawSample(const char* fileName, int sampleType,
                                          int loopSample) override;
    Midas::MIDASsamplePlayHandle MIDASplaySample(Midas::MIDASsample sample, unsigned channel,
                                                 int priority, unsigned rate, unsigned volume,
                                                 int panning) override;
    bool MIDASstopSample(Midas::MIDASsamplePlayHandle playHandle) override;
    bool MIDASfreeSample(Midas::MIDASsample sample) override;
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
    std::vector<bool> timerCalls; // each setTimer1Enabled, in order
    std::vector<int> exits;       // each App::Terminate status
    std::function<void(int)> savedTerminate;
};
