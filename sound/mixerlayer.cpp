// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mixerlayer.h"

#include "sound/rawsample.h"

#include <algorithm>
#include <chrono>

namespace Sound {

namespace {

// Puts a Mixer behind the MIDAS calls and turns each refusal into a stored error code and text.
// The calls have an order: MIDASstartup, then any options, then MIDASinit, which creates the
// mixer; the calls that use the mixer check for it through NeedInit. Sound leaves the mixer either
// through a device that a derived class supplies in OpenDevice, PauseDevice and CloseDevice, or
// through RenderOffline. Success does not clear an earlier error, except in MIDASstartup, so the
// error calls are meaningful only after a failure.
const char* const kMessages[errCount] = {
    "OK",
    "The sound layer has not been started",
    "The sound layer is already initialised",
    "The sound layer is not initialised",
    "Unknown option",
    "Invalid option value",
    "Options must be set before initialisation",
    "Audio device error",
    "Invalid amplification",
    "Invalid poll rate",
    "Invalid number of channels",
    "Channels are already open",
    "No channels are open",
    "Automatic channels are already allocated",
    "No automatic channels are allocated",
    "Invalid channel number",
    "No free channel",
    "Cannot read the sample file",
    "Invalid sample type",
    "Too many samples",
    "Invalid sample handle",
    "Invalid playing rate",
    "Invalid volume",
    "Invalid panning",
    "Invalid play handle",
};

} // namespace

// The steady clock never jumps when the system time is set, but its zero point is arbitrary:
// compare these values only with each other. Times given to SetNextPlayTime must come from this
// clock.
std::int64_t SteadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

MixerLayer::MixerLayer() = default;

MixerLayer::~MixerLayer() {
    // Inside a destructor the virtual CloseDevice resolves to this class's empty one, so a derived
    // class has to close its device in its own destructor.
    MIDASclose();
}

void MixerLayer::ResetOptions() {
    outputMode_ = kOutputStereo;
    bufferMs_ = 250;
    bufferBlocks_ = 4;
    outputDevice_ = kDefaultDevice;
}

// Always returns false, so a caller can record the error and leave in one statement. Without a
// text of its own the code picks one from kMessages, whose order must therefore match LayerError.
bool MixerLayer::Fail(LayerError code, std::string text) {
    lastError_ = code;
    lastText_ = text.empty() ? kMessages[code] : std::move(text);
    return false;
}

// Passes a mixer result on as the layer's: None gives true and leaves the last error alone, so
// callers can return this directly.
bool MixerLayer::FailMixer(Mixer::Fault fault) {
    using F = Mixer::Fault;
    switch (fault) {
    case F::None:
        return true;
    case F::BadCount:
        return Fail(errBadChannelCount);
    case F::ChannelsOpen:
        return Fail(errChannelsOpen);
    case F::NoChannels:
        return Fail(errChannelsNotOpen);
    case F::AutoAllocated:
        return Fail(errAutoChannelsAllocated);
    case F::NoAutoChannels:
        return Fail(errNoAutoChannels);
    case F::BadChannel:
        return Fail(errBadChannel);
    case F::NoFreeChannel:
        return Fail(errNoFreeChannel);
    case F::TooManySamples:
        return Fail(errTooManySamples);
    case F::BadSample:
        return Fail(errBadSample);
    case F::BadRate:
        return Fail(errBadRate, "Invalid playing rate (1 to 192000 Hz)");
    case F::BadVolume:
        return Fail(errBadVolume, "Invalid volume (0 to 64)");
    case F::BadPanning:
        return Fail(errBadPanning, "Invalid panning (-64 to 64)");
    case F::BadHandle:
        return Fail(errBadPlayHandle);
    }
    return Fail(errBadSample);
}

// Once initialised_ is true, mixer_ is set; the callers rely on that and use the pointer without a
// check of their own.
bool MixerLayer::NeedInit() {
    if (initialised_) return true;
    return Fail(started_ ? errNotInitialised : errNotStarted);
}

// The default options ask for a device, so on this class alone MIDASinit fails here unless option
// 11 was set to 0 first.
bool MixerLayer::OpenDevice(int, int, int&) {
    return Fail(errAudio, "This program has no audio device");
}

void MixerLayer::PauseDevice(bool) {}

void MixerLayer::CloseDevice() {}

bool MixerLayer::MIDASstartup() {
    // A second startup begins afresh: the old mixer goes, with the samples and channels it held.
    MIDASclose();
    ResetOptions();
    started_ = true;
    lastError_ = errOK;
    lastText_.clear();
    return true;
}

bool MixerLayer::MIDASsetOption(int option, int value) {
    if (!started_) return Fail(errNotStarted);
    // The options are read only in MIDASinit, so a later change would have no effect.
    if (initialised_) return Fail(errOptionTooLate);
    auto bad = [&](const char* range) {
        return Fail(errBadOptionValue, "Invalid value " + std::to_string(value) + " for option " +
                                           std::to_string(option) + " (" + range + ")");
    };
    switch (option) {
    case kOptionOutputMode:
        if (value != kOutputMono && value != kOutputStereo) return bad("1 mono or 9 stereo");
        outputMode_ = value;
        return true;
    case kOptionMixBufferMs:
        if (value < 1 || value > 1000) return bad("1 to 1000 ms");
        bufferMs_ = value;
        return true;
    case kOptionMixBufferBlocks:
        if (value < 1 || value > 32) return bad("1 to 32 blocks");
        bufferBlocks_ = value;
        return true;
    case kOptionOutputDevice:
        if (value != kNoDevice && value != kDefaultDevice)
            return bad("0 no device or 1 the default device");
        outputDevice_ = value;
        return true;
    default:
        return Fail(errBadOption, "Unknown option " + std::to_string(option));
    }
}

bool MixerLayer::MIDASinit() {
    if (!started_) return Fail(errNotStarted);
    if (initialised_) return Fail(errAlreadyInitialised);
    const int outChannels = outputMode_ == kOutputMono ? 1 : 2;
    // One block of the mixing buffer in frames, rounded down: the defaults give 44100 * 250 / 1000
    // = 11025, and over 4 blocks 2756.
    const int blockFrames =
        static_cast<int>(std::int64_t{kOutputRate} * bufferMs_ / 1000 / bufferBlocks_);
    mixer_ = std::make_unique<Mixer>(kOutputRate, outChannels);
    if (outputDevice_ == kDefaultDevice) {
        if (!OpenDevice(outChannels, blockFrames, bufferFrames_)) {
            // The layer stays started but not initialised, so the options can be changed and
            // MIDASinit tried again without a new startup.
            mixer_.reset();
            return false;
        }
    } else {
        // The default block of 2756 frames gives 256; 1 ms in 32 blocks comes to 1 frame and is
        // raised to 32.
        bufferFrames_ = std::max(kMinBufferFrames, std::min(kOwnBufferFrames, blockFrames));
    }
    initialised_ = true;
    return true;
}

bool MixerLayer::MIDASstartBackgroundPlay(int pollRate) {
    if (!NeedInit()) return false;
    if (pollRate < 0) return Fail(errBadPollRate, "Invalid poll rate (0 = the device's own pace)");
    PauseDevice(false);
    return true;
}

bool MixerLayer::MIDASsetAmplification(int amplification) {
    if (!NeedInit()) return false;
    if (amplification < 0 || amplification > 1000)
        return Fail(errBadAmplification, "Invalid amplification (0 to 1000 percent)");
    mixer_->SetAmplification(amplification);
    return true;
}

bool MixerLayer::MIDASopenChannels(int channels) {
    if (!NeedInit()) return false;
    return FailMixer(mixer_->OpenChannels(channels));
}

bool MixerLayer::MIDASallocAutoEffectChannels(int channels) {
    if (!NeedInit()) return false;
    return FailMixer(mixer_->AllocAutoChannels(channels));
}

MIDASsample MixerLayer::MIDASloadRawSample(const char* fileName, int sampleType, int loopSample) {
    if (!NeedInit()) return 0;
    // ReadRawSample checks the type too, but its failures are all reported as errSampleFile;
    // checking here gives a bad type its own code.
    if (sampleType < 0 || sampleType > kSampleTypeMax) {
        Fail(errBadSampleType, "Invalid sample type " + std::to_string(sampleType) + " (0 to 7)");
        return 0;
    }
    std::vector<std::int16_t> frames;
    std::string error;
    // A std::string cannot be built from a null pointer, so a null name is passed as an empty one.
    if (!ReadRawSample(fileName ? fileName : "", sampleType, frames, error)) {
        Fail(errSampleFile, error);
        return 0;
    }
    Mixer::Fault fault;
    // The frames are moved, not copied, and must not be used after this. Handle 0 means failure,
    // and only then is fault read.
    const std::uint32_t handle = mixer_->AddSample(std::move(frames), loopSample != 0, &fault);
    if (!handle) FailMixer(fault);
    return handle;
}

MIDASsamplePlayHandle MixerLayer::MIDASplaySample(MIDASsample sample, unsigned channel,
                                                  int priority, unsigned rate, unsigned volume,
                                                  int panning) {
    // The due time serves one play only. It is taken and cleared before any check, so a refused
    // play cannot leave it behind for a later sound.
    const std::int64_t due = nextPlayNs_;
    nextPlayNs_ = Mixer::kNoClock;
    if (!NeedInit()) return 0;
    Mixer::Fault fault;
    // A device mixes in real time, so a sound lands where the clock says;
    // offline it starts at the next frame mixed.
    const Mixer::PlayParams p{sample, channel, priority, rate, volume, panning};
    const std::uint32_t handle = !DeviceOpen() ? mixer_->Play(p, &fault)
                                 : due != Mixer::kNoClock
                                     ? mixer_->PlayOnBeat(p, due, &fault)
                                     : mixer_->PlayTimed(p, SteadyNs(), &fault);
    if (!handle) FailMixer(fault);
    return handle;
}

void MixerLayer::SetNextPlayTime(std::int64_t dueNs) {
    nextPlayNs_ = dueNs;
}

bool MixerLayer::MIDASstopSample(MIDASsamplePlayHandle playHandle) {
    if (!NeedInit()) return false;
    return FailMixer(mixer_->Stop(playHandle));
}

bool MixerLayer::MIDASfreeSample(MIDASsample sample) {
    if (!NeedInit()) return false;
    return FailMixer(mixer_->FreeSample(sample));
}

bool MixerLayer::MIDASfreeAutoEffectChannels() {
    if (!NeedInit()) return false;
    mixer_->FreeAutoChannels();
    return true;
}

bool MixerLayer::MIDAScloseChannels() {
    if (!NeedInit()) return false;
    mixer_->CloseChannels();
    return true;
}

bool MixerLayer::MIDASstopBackgroundPlay() {
    if (!NeedInit()) return false;
    // Only the device pauses; the mixer keeps its channels and samples, so
    // MIDASstartBackgroundPlay can carry on.
    PauseDevice(true);
    return true;
}

// Works in any state, also twice or before startup. The last error survives, so it can still be
// read after closing.
bool MixerLayer::MIDASclose() {
    CloseDevice(); // joins the device's thread before the mixer goes
    mixer_.reset();
    initialised_ = started_ = false;
    return true;
}

int MixerLayer::MIDASgetLastError() {
    return lastError_;
}

const char* MixerLayer::MIDASgetErrorMessage(int errorCode) {
    // The detailed text belongs to the last error alone. After option 3 is refused the value 0,
    // errBadOptionValue gives "Invalid value 0 for option 3 (1 to 1000 ms)"; any other code gets
    // its general message.
    if (errorCode == lastError_ && !lastText_.empty())
        message_ = lastText_;
    else if (errorCode >= 0 && errorCode < errCount)
        message_ = kMessages[errorCode];
    else
        message_ = "Unknown error " + std::to_string(errorCode);
    // The pointer is into message_, so the next call of this method may change or invalidate it.
    return message_.c_str();
}

bool MixerLayer::RenderOffline(std::int16_t* out, int frames) {
    if (!NeedInit()) return false;
    // An open device draws on the same mixer, and frames mixed here would be missing from its
    // stream.
    if (DeviceOpen()) return Fail(errAudio, "Cannot render offline while an output device is open");
    mixer_->Mix(out, frames);
    return true;
}

} // namespace Sound
