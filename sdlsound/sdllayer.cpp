// SPDX-License-Identifier: GPL-3.0-or-later
#include "sdlsound/sdllayer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace Sound {

namespace {
// Feeds the mixer's output to an SDL audio device. Opening starts SDL's audio subsystem, settles
// the buffer length and registers AudioCallback, which SDL then calls on its own thread to have
// each buffer mixed. sdlAudio_ and device_ record what has been acquired, so closing gives back
// just that, the device before the subsystem.
constexpr int kDiskBufferFrames = 441;
} // namespace

SdlLayer::SdlLayer() = default;

SdlLayer::~SdlLayer() {
    // Here, while the device still belongs to this layer.
    MIDASclose();
}

bool SdlLayer::OpenDevice(int channels, int blockFrames, int& bufferFrames) {
    // SDL's own signal handlers would swallow SIGINT and SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Fail(errAudio, SDL_GetError());
    sdlAudio_ = true;
    int own = kOwnBufferFrames;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (driver && std::strcmp(driver, "disk") == 0) own = kDiskBufferFrames;
    bufferFrames = std::max(kMinBufferFrames, std::min(own, blockFrames));
    SDL_AudioSpec want{}, have{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = static_cast<Uint8>(channels);
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlLayer::AudioCallback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the device wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        // Copied before the subsystem is shut down, as later SDL calls may overwrite the error
        // text.
        std::string text = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlAudio_ = false;
        return Fail(errAudio, text);
    }
    bufferFrames = have.samples;
    return true;
}

void SdlLayer::AudioCallback(void* self, std::uint8_t* stream, int len) {
    auto* layer = static_cast<SdlLayer*>(self);
    Mixer& mixer = *layer->mixer();
    // Two bytes for each 16-bit value: in stereo, a len of 1764 is 441 frames.
    const int frames = len / (2 * mixer.OutputChannels());
    // Read before Mix, which moves the position past this buffer.
    const std::int64_t first = mixer.Position();
    mixer.Mix(reinterpret_cast<std::int16_t*>(stream), frames, SteadyNs());
    if (layer->observer_) layer->observer_(layer->observerUser_, first, frames, SteadyNs());
}

void SdlLayer::PauseDevice(bool paused) {
    // SDL opens a device paused, so no callback runs until this is called with false.
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlLayer::CloseDevice() {
    if (device_) SDL_CloseAudioDevice(device_); // joins the audio thread
    device_ = 0;
    // SDL counts subsystem starts, so each successful start is matched by one quit; the cleared
    // flag keeps a second close from quitting again.
    if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = false;
}

void SdlLayer::SetMixObserver(MixObserver observer, void* user) {
    observer_ = observer;
    observerUser_ = user;
}

void UseSdlLayer() {
    // Static because SetRealLayer keeps only the pointer.
    static SdlLayer real;
    SetRealLayer(&real);
}

} // namespace Sound
