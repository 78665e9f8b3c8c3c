// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Sound {

// Mixes up to 32 channels of mono 16-bit samples, each played at its own
// rate, into interleaved 16-bit output. It knows nothing of SDL: the audio
// callback calls Mix for each device buffer, and an offline render calls it
// in a loop. Every call is thread-safe; Mix holds the lock for one buffer,
// so a call from the window thread waits at most that long (microseconds).
//
// Timing: a sound started with PlayTimed is placed in the stream by the
// clock, not at the next buffer boundary: it lands as far into the next
// buffer as the call came after the start of the last Mix. A sound played
// on the beat (a strum's string) names the time it stands for, and lands
// kBeatLeadNs after that time; those that follow within kBeatNs are placed
// from the first by the differences of their times, so their spacing holds
// to the sample however late the calls or the mixing thread come, as long
// as each call comes before its frame is mixed: the lead leaves a call that
// much room to be late.
class Mixer {
  public:
    static constexpr int kMaxChannels = 32;
    static constexpr int kMaxSamples = 255;
    static constexpr int kFadeInFrames = 64;   // about 1.5 ms: no click at a start
    static constexpr int kFadeOutFrames = 256; // about 6 ms: no click at a stop or at the end
    static constexpr std::int64_t kNoClock = INT64_MIN;
    // How long a sound on the beat sets the beat for those due after it,
    // and how long after its time the first lands in the stream.
    static constexpr std::int64_t kBeatNs = 500'000'000;
    static constexpr std::int64_t kBeatLeadNs = 20'000'000;

    enum class Fault {
        None,
        BadCount,       // a channel count out of range
        ChannelsOpen,   // channels are already open
        NoChannels,     // no channels are open
        AutoAllocated,  // automatic channels are already allocated
        NoAutoChannels, // channel 65535 asked for, but none allocated
        BadChannel,     // a channel number beyond the open channels
        NoFreeChannel,  // every automatic channel holds a sound of higher priority
        TooManySamples,
        BadSample,  // not a sample handle, or a freed one
        BadRate,    // rate 0 or beyond 192,000 Hz
        BadVolume,  // volume beyond 64
        BadPanning, // panning outside -64..64
        BadHandle,  // not a play handle at all
    };

    struct PlayParams {
        std::uint32_t sample = 0;
        unsigned channel = 65535;
        int priority = 1;
        unsigned rate = 11025;
        unsigned volume = 64;
        int panning = 0;
    };

    Mixer(int outputRate, int outputChannels);

    int OutputRate() const { return rate_; }
    int OutputChannels() const { return outChannels_; }

    Fault OpenChannels(int count);
    void CloseChannels();
    Fault AllocAutoChannels(int count);
    void FreeAutoChannels();
    // Percent: at 100 every open channel at full volume and full scale just
    // sums to full scale; beyond full scale the output is soft-limited.
    void SetAmplification(int percent);

    // Returns the sample handle, or 0 with fault set.
    std::uint32_t AddSample(std::vector<std::int16_t> frames, bool loop, Fault* fault = nullptr);
    Fault FreeSample(std::uint32_t sample);

    // Starts a sound at once (at the next frame mixed), by the clock
    // (nowNs, a steady clock in nanoseconds), on the beat, or at an absolute
    // stream frame. PlayOnBeat takes the time the sound stands for (dueNs,
    // at most the call's time): within kBeatNs after the sound that began
    // the beat it lands at that sound's frame plus the difference of their
    // times, while that frame is still to be mixed; otherwise it begins a
    // beat, kBeatLeadNs after dueNs by the clock. Returns the play handle, or
    // 0 with fault set.
    std::uint32_t Play(const PlayParams& p, Fault* fault = nullptr);
    std::uint32_t PlayTimed(const PlayParams& p, std::int64_t nowNs, Fault* fault = nullptr);
    std::uint32_t PlayOnBeat(const PlayParams& p, std::int64_t dueNs, Fault* fault = nullptr);
    std::uint32_t PlayAt(const PlayParams& p, std::int64_t frame, Fault* fault = nullptr);

    // Stops the sound with a short fade. A handle whose sound has ended, or
    // whose channel has since been given to another sound, stops nothing.
    Fault Stop(std::uint32_t handle);

    // True while the sound of the handle still plays (or waits to start).
    bool IsPlaying(std::uint32_t handle) const;
    // The stream frame at which the handle's sound starts, while it is current.
    std::optional<std::int64_t> StartFrame(std::uint32_t handle) const;

    // Mixes the next frames into out (frames x output channels values).
    void Mix(std::int16_t* out, int frames, std::int64_t nowNs = kNoClock);
    // Frames mixed so far.
    std::int64_t Position() const;

  private:
    struct SampleSlot {
        std::shared_ptr<const std::vector<std::int16_t>> frames;
        bool loop = false;
        std::uint32_t generation = 0;
    };
    struct Voice {
        std::shared_ptr<const std::vector<std::int16_t>> frames;
        bool loop = false;
        bool active = false;
        std::uint32_t sample = 0;
        std::uint64_t pos = 0;  // 32.32 fixed point, in sample frames
        std::uint64_t step = 0; // rate / output rate, 32.32
        float gainL = 0, gainR = 0;
        int priority = 0;
        std::int64_t startFrame = 0;
        std::uint64_t order = 0; // start order, to steal the oldest
        int fadeIn = 0;          // frames of fade-in done
        int fadeOut = -1;        // frames of fade-out left, -1 while not stopping
    };
    struct Channel {
        Voice voice;
        std::uint32_t generation = 0;
    };

    std::uint32_t PlayLocked(const PlayParams& p, std::int64_t frame, Fault* fault);
    // The frame the clock gives a time: as far into the next buffer as the
    // time is after the start of the last Mix, at most two buffers on.
    std::int64_t ClockFrame(std::int64_t ns) const;
    int ChooseChannel(int priority) const;
    void Release(Voice& v); // moves a sounding voice to the fading tails
    void MixVoice(Voice& v, float* acc, int frames);
    SampleSlot* SlotOf(std::uint32_t sample);
    // The channel whose current sound the handle names; fault tells a
    // malformed handle from a stale one.
    const Channel* ChannelOf(std::uint32_t handle, Fault* fault) const;

    const int rate_;
    const int outChannels_;
    mutable std::mutex mutex_;
    std::array<SampleSlot, kMaxSamples> samples_{};
    std::array<Channel, kMaxChannels> channels_{};
    std::array<Voice, kMaxChannels> tails_{}; // stopped voices fading out
    int open_ = 0;
    int auto_ = 0;
    int amplification_ = 100;
    int gainChannels_ = 1; // kept after closing, so fading tails keep their level
    std::uint64_t playCount_ = 0;
    std::int64_t position_ = 0;
    std::int64_t lastMixNs_ = kNoClock;
    int lastMixFrames_ = 0;
    // The sound that began the current beat: its due time and its frame.
    std::int64_t beatNs_ = kNoClock;
    std::int64_t beatFrame_ = 0;
    std::vector<float> acc_;
};

} // namespace Sound
