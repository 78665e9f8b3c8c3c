// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "sound/mixerlayer.h"

#include <cstdint>

// The program's real sound layer: the mixer layer with SDL2 audio as its
// output device, mixing on SDL's audio thread.
//
// Option 11 = 1 opens the system's default output through the driver SDL
// picks (SDL_AUDIODRIVER is honoured). SDL's disk writer paces itself in
// whole milliseconds, so on it the buffer is 441 frames (10 ms) and the file
// keeps time with the clock. Device errors carry SDL's own text.
namespace Sound {

class SdlLayer : public MixerLayer {
  public:
    SdlLayer();
    ~SdlLayer() override;

    // Called on the audio thread after each buffer with the first frame of
    // the buffer, its length and the steady clock (ns) as it leaves; set it
    // before MIDASstartBackgroundPlay.
    using MixObserver = void (*)(void* user, std::int64_t firstFrame, int frames, std::int64_t ns);
    void SetMixObserver(MixObserver observer, void* user);

  protected:
    bool OpenDevice(int channels, int blockFrames, int& bufferFrames) override;
    void PauseDevice(bool paused) override;
    void CloseDevice() override;
    bool DeviceOpen() const override { return device_ != 0; }

  private:
    static void AudioCallback(void* self, std::uint8_t* stream, int len);

    bool sdlAudio_ = false;
    std::uint32_t device_ = 0;
    MixObserver observer_ = nullptr;
    void* observerUser_ = nullptr;
};

// Makes the SDL layer the program's real sound layer (Sound::Layer()).
void UseSdlLayer();

} // namespace Sound
