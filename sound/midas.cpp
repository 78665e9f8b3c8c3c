// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/midas.h"

#include "model/app.h"
#include "model/cp1252.h"

#include <string>

namespace Sound {

std::array<MIDASsample, 7> samples{};
std::array<MIDASsamplePlayHandle, 7> playhandles{kNoPlayHandle, kNoPlayHandle, kNoPlayHandle,
                                                 kNoPlayHandle, kNoPlayHandle, kNoPlayHandle,
                                                 kNoPlayHandle};

bool StartLayer(SoundLayer& m, bool device) {
    m.MIDASstartup();
    // Each set-up call is tested at once; the first failure stops the rest.
    return m.MIDASsetOption(kOptionOutputDevice, device ? kDefaultDevice : kNoDevice) &&
           m.MIDASsetOption(kOptionOutputMode, kOutputStereo) &&
           m.MIDASsetOption(kOptionMixBufferMs, 250) &&
           m.MIDASsetOption(kOptionMixBufferBlocks, 4) && m.MIDASinit() &&
           m.MIDASstartBackgroundPlay(0) && m.MIDASsetAmplification(200) &&
           m.MIDASopenChannels(8) && m.MIDASallocAutoEffectChannels(8);
}

void InitSound() {
    SoundLayer& m = Layer();
    if (!StartLayer(m, true)) {
        SoundError(); // the program cannot go on without its sound
        return;
    }
    // A missing sample file is not an error here: the handle the layer
    // gives back is kept, and that string plays nothing.
    for (int n = 1; n <= 6; ++n)
        samples[n] = m.MIDASloadRawSample((std::to_string(n) + ".snd").c_str(), 7, 0);
    playhandles.fill(kNoPlayHandle);
}

void CloseSound() {
    SoundLayer& m = Layer();
    for (int n = 1; n <= 6; ++n)
        if (playhandles[n] != kNoPlayHandle) m.MIDASstopSample(playhandles[n]);
    for (int n = 1; n <= 6; ++n) m.MIDASfreeSample(samples[n]);
    m.MIDASfreeAutoEffectChannels();
    m.MIDAScloseChannels();
    m.MIDASstopBackgroundPlay();
    m.MIDASclose();
}

void SoundError() {
    SoundLayer& m = Layer();
    const std::string text = m.MIDASgetErrorMessage(m.MIDASgetLastError());
    App::ShowMessage("MIDAS error: " + Cp1252::FromUtf8(text));
    m.MIDASclose();
    // The program cannot run without sound; a failure is not a clean exit.
    App::Terminate(1);
}

void ResetSoundState() {
    samples.fill(0);
    playhandles.fill(kNoPlayHandle);
    strumstring = 0;
    ResetStrumTimer();
}

} // namespace Sound
