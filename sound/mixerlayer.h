// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "sound/layer.h"
#include "sound/mixer.h"

#include <cstdint>
#include <memory>
#include <string>

// The seventeen calls over the Mixer: a 44,100 Hz, 16-bit signed output
// stream. On its own the layer has no output device and mixes only when
// RenderOffline asks (option 11 = 0); the program's SDL layer derives from it
// and adds the device.
//
// Options (MIDASsetOption, between MIDASstartup and MIDASinit):
//   2  output mode: 9 = 16-bit stereo (the default), 1 = 16-bit mono.
//   3  mixing buffer length in milliseconds, 1..1000 (default 250), and
//   4  mixing buffer blocks, 1..32 (default 4): one block of the buffer is
//      the longest device buffer the layer will use. The layer's own buffer
//      is 256 frames (5.8 ms), so a sound started is heard within a few
//      milliseconds whatever these ask; they can only make it shorter.
//   11 output device: 1 = the system's default output (the default); 0 =
//      none: the layer mixes only when RenderOffline asks.
// Any other option or value is refused with an error.
//
// Amplification (MIDASsetAmplification, 0..1000) is in percent: at 100 all
// open channels at full volume and full scale just reach full scale; the
// program's 200 suits a strum, whose strings overlap as they decay. Beyond
// full scale the output is soft-limited, never wrapped.
//
// Samples are raw files (rawsample.h); type 7 is 16-bit signed
// little-endian mono. Loop 1 repeats the whole sample.
//
// Play: channel 65535 picks a free automatic channel (or takes the oldest
// sound of no higher priority), rate 1..192,000 Hz, volume 0..64, panning
// -64 (left) .. 64 (right). A play handle stays valid after its sound ends:
// stopping it then, or after its channel went to another sound, stops nothing.
//
// Errors: a failing call returns false (or a 0 handle) and sets the last
// error, whose message is the device's own text or the layer's.
namespace Sound {

enum LayerError {
    errOK = 0,
    errNotStarted,
    errAlreadyInitialised,
    errNotInitialised,
    errBadOption,
    errBadOptionValue,
    errOptionTooLate,
    errAudio, // the device's own text
    errBadAmplification,
    errBadPollRate,
    errBadChannelCount,
    errChannelsOpen,
    errChannelsNotOpen,
    errAutoChannelsAllocated,
    errNoAutoChannels,
    errBadChannel,
    errNoFreeChannel,
    errSampleFile,
    errBadSampleType,
    errTooManySamples,
    errBadSample,
    errBadRate,
    errBadVolume,
    errBadPanning,
    errBadPlayHandle,
    errCount
};

class MixerLayer : public SoundLayer {
  public:
    static constexpr int kOutputRate = 44100;

    MixerLayer();
    ~MixerLayer() override;

    bool MIDASstartup() override;
    bool MIDASsetOption(int option, int value) override;
    bool MIDASinit() override;
    bool MIDASstartBackgroundPlay(int pollRate) override;
    bool MIDASsetAmplification(int amplification) override;
    bool MIDASopenChannels(int channels) override;
    bool MIDASallocAutoEffectChannels(int channels) override;
    MIDASsample MIDASloadRawSample(const char* fileName, int sampleType, int loopSample) override;
    MIDASsamplePlayHandle MIDASplaySample(MIDASsample sample, unsigned channel, int priority,
                                          unsigned rate, unsigned volume, int panning) override;
    bool MIDASstopSample(MIDASsamplePlayHandle playHandle) override;
    bool MIDASfreeSample(MIDASsample sample) override;
    bool MIDASfreeAutoEffectChannels() override;
    bool MIDAScloseChannels() override;
    bool MIDASstopBackgroundPlay() override;
    bool MIDASclose() override;
    int MIDASgetLastError() override;
    const char* MIDASgetErrorMessage(int errorCode) override;
    void SetNextPlayTime(std::int64_t dueNs) override;

    // Without an output device (option 11 = 0): mixes the next frames.
    bool RenderOffline(std::int16_t* out, int frames);

    // The mixer after MIDASinit (for measurements and the offline render).
    Mixer* mixer() { return mixer_.get(); }
    // Device buffer length in frames after MIDASinit.
    int BufferFrames() const { return bufferFrames_; }

  protected:
    // The layer's own device buffer, and the shortest it will use.
    static constexpr int kOwnBufferFrames = 256;
    static constexpr int kMinBufferFrames = 32;

    // The output device, for option 11 = 1. OpenDevice opens it, paused, for
    // the mixer's output channels with buffers of about bufferFrames (at most
    // the given block) and sets the length it got; on a failure it sets the
    // error and returns false. Without a device nothing can be opened.
    virtual bool OpenDevice(int channels, int blockFrames, int& bufferFrames);
    virtual void PauseDevice(bool paused);
    virtual void CloseDevice();
    virtual bool DeviceOpen() const { return false; }

    bool Fail(LayerError code, std::string text = {});

  private:
    bool FailMixer(Mixer::Fault fault);
    bool NeedInit();
    void ResetOptions();

    bool started_ = false;
    bool initialised_ = false;
    int outputMode_ = kOutputStereo, bufferMs_ = 250, bufferBlocks_ = 4,
        outputDevice_ = kDefaultDevice;
    int bufferFrames_ = 0;
    std::int64_t nextPlayNs_ = Mixer::kNoClock;
    std::unique_ptr<Mixer> mixer_;
    int lastError_ = errOK;
    std::string lastText_;
    std::string message_;
};

// The steady clock in nanoseconds, as the mixer places sounds by it.
std::int64_t SteadyNs();

} // namespace Sound
