// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/mixer.h"

#include <algorithm>
#include <cmath>

namespace Sound {

namespace {

// Mixes mono samples into one 16-bit stream whose time is position_, the count of frames mixed.
// Channels must be open and a sample added before a sound can start; the ways to start one differ
// in how they pick its frame, then meet in PlayLocked, which fills a channel's voice. Mix sums the
// channel voices and the fading tails, scales and limits the result, and moves position_ on.
// Stopping a sounding voice moves it to a tail, which frees its channel at once. One mutex guards
// the changing state, and the private helpers expect it to be held already.
constexpr std::uint32_t kPlayGenerations = 0x3FFFFFF;  // 26 bits beside 5 channel bits
constexpr std::uint32_t kSampleGenerations = 0xFFFFFF; // 24 bits beside 8 slot bits
constexpr unsigned kMaxRate = 192000;

// Handles are never 0 and never all bits set, which the program reads as "none".
std::uint32_t PlayHandle(int channel, std::uint32_t generation) {
    // Generation 1 on channel 3 gives 36; ChannelOf takes the 1 off and splits the rest again.
    return ((generation << 5) | static_cast<std::uint32_t>(channel)) + 1;
}
std::uint32_t SampleHandle(int slot, std::uint32_t generation) {
    return ((generation << 8) | static_cast<std::uint32_t>(slot)) + 1;
}

// Wraps to 1 rather than 0, as generation 0 marks a slot or channel not used yet.
std::uint32_t NextGeneration(std::uint32_t g, std::uint32_t limit) {
    return g >= limit ? 1 : g + 1;
}

// Linear up to the knee, then bends smoothly towards full scale, so that a
// loud strum is squeezed rather than clipped.
float SoftLimit(float x) {
    constexpr float kKnee = 0.8f;
    const float a = std::fabs(x);
    if (a <= kKnee) return x;
    // The slope of tanh is 1 at zero, so the curve leaves the knee without a corner. An input of
    // 1.0 comes out at about 0.952, and the result does not pass full scale, so ToPcm's product
    // fits 16 bits.
    const float bent = kKnee + (1 - kKnee) * std::tanh((a - kKnee) / (1 - kKnee));
    return x < 0 ? -bent : bent;
}

std::int16_t ToPcm(float x) {
    return static_cast<std::int16_t>(std::lrintf(SoftLimit(x) * 32767.0f));
}

} // namespace

Mixer::Mixer(int outputRate, int outputChannels)
    : rate_(outputRate), outChannels_(outputChannels == 1 ? 1 : 2) {}

Mixer::Fault Mixer::OpenChannels(int count) {
    std::lock_guard lock(mutex_);
    if (open_ > 0) return Fault::ChannelsOpen;
    if (count < 1 || count > kMaxChannels) return Fault::BadCount;
    open_ = count;
    gainChannels_ = count;
    return Fault::None;
}

// Sounds already in the stream fade out in the tails, which Mix plays whether or not channels are
// open; those still waiting to start are dropped.
void Mixer::CloseChannels() {
    std::lock_guard lock(mutex_);
    for (auto& c : channels_)
        if (c.voice.active) Release(c.voice);
    open_ = 0;
    auto_ = 0;
}

Mixer::Fault Mixer::AllocAutoChannels(int count) {
    std::lock_guard lock(mutex_);
    if (open_ == 0) return Fault::NoChannels;
    if (auto_ > 0) return Fault::AutoAllocated;
    if (count < 1 || count > open_) return Fault::BadCount;
    // The automatic channels are the lowest-numbered open ones. They can still be asked for by
    // number, which replaces whatever sounds there.
    auto_ = count;
    return Fault::None;
}

void Mixer::FreeAutoChannels() {
    std::lock_guard lock(mutex_);
    for (int c = 0; c < auto_; ++c)
        if (channels_[c].voice.active) Release(channels_[c].voice);
    auto_ = 0;
}

void Mixer::SetAmplification(int percent) {
    std::lock_guard lock(mutex_);
    amplification_ = std::max(percent, 0);
}

std::uint32_t Mixer::AddSample(std::vector<std::int16_t> frames, bool loop, Fault* fault) {
    // Allocated before the lock is taken, so that the mixing thread does not wait for it.
    auto data = std::make_shared<const std::vector<std::int16_t>>(std::move(frames));
    std::lock_guard lock(mutex_);
    for (int s = 0; s < kMaxSamples; ++s) {
        SampleSlot& slot = samples_[s];
        if (slot.frames) continue;
        slot.frames = std::move(data);
        slot.loop = loop;
        // A new generation for each use of the slot makes SlotOf refuse handles from its earlier
        // uses.
        slot.generation = NextGeneration(slot.generation, kSampleGenerations);
        if (fault) *fault = Fault::None;
        return SampleHandle(s, slot.generation);
    }
    if (fault) *fault = Fault::TooManySamples;
    return 0;
}

Mixer::SampleSlot* Mixer::SlotOf(std::uint32_t sample) {
    if (sample == 0) return nullptr;
    const std::uint32_t v = sample - 1;
    const std::uint32_t s = v & 0xFF, generation = v >> 8;
    if (s >= kMaxSamples) return nullptr;
    SampleSlot& slot = samples_[s];
    if (!slot.frames || slot.generation != generation) return nullptr;
    return &slot;
}

Mixer::Fault Mixer::FreeSample(std::uint32_t sample) {
    // Declared before the lock and so destroyed after it: if this is the last share, the data is
    // freed with the mutex already released.
    std::shared_ptr<const std::vector<std::int16_t>> dropped;
    std::lock_guard lock(mutex_);
    SampleSlot* slot = SlotOf(sample);
    if (!slot) return Fault::BadSample;
    // Sounds of the sample fade out; they hold the data until they have.
    for (auto& c : channels_)
        if (c.voice.active && c.voice.sample == sample) Release(c.voice);
    dropped = std::move(slot->frames);
    slot->frames.reset();
    return Fault::None;
}

std::uint32_t Mixer::Play(const PlayParams& p, Fault* fault) {
    std::lock_guard lock(mutex_);
    return PlayLocked(p, position_, fault);
}

std::int64_t Mixer::ClockFrame(std::int64_t ns) const {
    std::int64_t frame = position_;
    if (ns != kNoClock && lastMixNs_ != kNoClock && ns > lastMixNs_) {
        // At 44,100 Hz, a time 5 ms after the last Mix began is 220 frames ahead. The cap of two
        // buffers keeps a sound from being put far off when mixing has stalled.
        const std::int64_t ahead = (ns - lastMixNs_) * rate_ / 1'000'000'000;
        frame += std::min<std::int64_t>(ahead, 2 * std::int64_t{lastMixFrames_});
    }
    return frame;
}

std::uint32_t Mixer::PlayTimed(const PlayParams& p, std::int64_t nowNs, Fault* fault) {
    std::lock_guard lock(mutex_);
    return PlayLocked(p, ClockFrame(nowNs), fault);
}

std::uint32_t Mixer::PlayOnBeat(const PlayParams& p, std::int64_t dueNs, Fault* fault) {
    std::lock_guard lock(mutex_);
    // At 44,100 Hz, strings due 25 and 50 ms after the first land 1103 and 2205 frames after it.
    // Each is measured from the first, so rounding does not add up over a strum.
    if (beatNs_ != kNoClock && dueNs >= beatNs_ && dueNs - beatNs_ <= kBeatNs) {
        // 25 ms is 1102.5 frames: rounded to the nearest, half up.
        const std::int64_t frame =
            beatFrame_ + ((dueNs - beatNs_) * rate_ * 2 + 1'000'000'000) / 2'000'000'000;
        // Once the frame has been mixed the call is too late for this beat, and goes on to begin a
        // new one.
        if (frame >= position_) return PlayLocked(p, frame, fault);
    }
    const std::int64_t frame = ClockFrame(dueNs) + kBeatLeadNs * rate_ / 1'000'000'000;
    const std::uint32_t handle = PlayLocked(p, frame, fault);
    // A refused sound leaves the earlier beat in force, since later sounds must not be placed from
    // one that is not in the stream.
    if (handle) {
        beatNs_ = dueNs;
        beatFrame_ = frame;
    }
    return handle;
}

std::uint32_t Mixer::PlayAt(const PlayParams& p, std::int64_t frame, Fault* fault) {
    std::lock_guard lock(mutex_);
    return PlayLocked(p, std::max(frame, position_), fault);
}

int Mixer::ChooseChannel(int priority) const {
    for (int c = 0; c < auto_; ++c)
        if (!channels_[c].voice.active) return c;
    // All busy: take the sound of lowest priority, the oldest among equals.
    int best = -1;
    for (int c = 0; c < auto_; ++c) {
        const Voice& v = channels_[c].voice;
        // A sound of equal priority may be replaced; a higher one may not. If all are higher, best
        // stays -1 and the play is refused.
        if (v.priority > priority) continue;
        if (best < 0 || v.priority < channels_[best].voice.priority ||
            (v.priority == channels_[best].voice.priority && v.order < channels_[best].voice.order))
            best = c;
    }
    return best;
}

std::uint32_t Mixer::PlayLocked(const PlayParams& p, std::int64_t frame, Fault* fault) {
    auto fail = [fault](Fault f) {
        if (fault) *fault = f;
        return std::uint32_t{0};
    };
    // Every check comes before the first change, so a refused play leaves the sounding voices and
    // their handles as they were.
    SampleSlot* slot = SlotOf(p.sample);
    if (!slot) return fail(Fault::BadSample);
    if (open_ == 0) return fail(Fault::NoChannels);
    if (p.rate == 0 || p.rate > kMaxRate) return fail(Fault::BadRate);
    if (p.volume > 64) return fail(Fault::BadVolume);
    if (p.panning < -64 || p.panning > 64) return fail(Fault::BadPanning);
    int c;
    if (p.channel == 65535) {
        if (auto_ == 0) return fail(Fault::NoAutoChannels);
        c = ChooseChannel(p.priority);
        if (c < 0) return fail(Fault::NoFreeChannel);
    } else {
        if (p.channel >= static_cast<unsigned>(open_)) return fail(Fault::BadChannel);
        c = static_cast<int>(p.channel);
    }
    Channel& ch = channels_[c];
    // The old sound goes to a tail before its voice is overwritten, or it would break off with a
    // click. The new generation then makes its handle stale.
    if (ch.voice.active) Release(ch.voice);
    ch.generation = NextGeneration(ch.generation, kPlayGenerations);

    Voice& v = ch.voice;
    v = Voice{};
    v.frames = slot->frames;
    v.loop = slot->loop;
    v.sample = p.sample;
    v.active = true;
    // Source frames per output frame in 32.32 fixed point: 11,025 Hz into 44,100 Hz gives 0.25,
    // stored as 1,073,741,824.
    v.step = (std::uint64_t{p.rate} << 32) / static_cast<std::uint64_t>(rate_);
    // Balance panning: the middle leaves both sides at full level.
    const float volume = p.volume / 64.0f;
    // Panning 32 halves the left side and leaves the right at full level; 64 silences the left.
    v.gainL = volume * std::min(1.0f, (64 - p.panning) / 64.0f);
    v.gainR = volume * std::min(1.0f, (64 + p.panning) / 64.0f);
    v.priority = p.priority;
    v.startFrame = frame;
    v.order = ++playCount_;
    if (fault) *fault = Fault::None;
    return PlayHandle(c, ch.generation);
}

const Mixer::Channel* Mixer::ChannelOf(std::uint32_t handle, Fault* fault) const {
    if (fault) *fault = Fault::None;
    const std::uint32_t v = handle - 1;
    const std::uint32_t c = v & 31, generation = v >> 5;
    if (handle == 0 || generation == 0 || generation > kPlayGenerations) {
        if (fault) *fault = Fault::BadHandle;
        return nullptr;
    }
    const Channel& ch = channels_[c];
    // A stale handle returns null with the fault still None, so stopping a sound that has already
    // ended is not an error.
    if (ch.generation != generation || !ch.voice.active) return nullptr;
    return &ch;
}

Mixer::Fault Mixer::Stop(std::uint32_t handle) {
    std::lock_guard lock(mutex_);
    Fault fault;
    // ChannelOf gives a const pointer; its distance from the start of the array finds the same
    // channel for writing.
    if (const Channel* ch = ChannelOf(handle, &fault))
        Release(channels_[static_cast<std::size_t>(ch - channels_.data())].voice);
    return fault;
}

bool Mixer::IsPlaying(std::uint32_t handle) const {
    std::lock_guard lock(mutex_);
    return ChannelOf(handle, nullptr) != nullptr;
}

std::optional<std::int64_t> Mixer::StartFrame(std::uint32_t handle) const {
    std::lock_guard lock(mutex_);
    if (const Channel* ch = ChannelOf(handle, nullptr)) return ch->voice.startFrame;
    return std::nullopt;
}

void Mixer::Release(Voice& v) {
    // A sound that has not reached the stream yet simply goes.
    if (v.startFrame >= position_ && v.fadeIn == 0) {
        v = Voice{};
        return;
    }
    Voice* tail = nullptr;
    for (auto& t : tails_)
        if (!t.active) {
            tail = &t;
            break;
        }
    if (!tail) // all tails busy: cut the one nearest its end
        tail = &*std::min_element(tails_.begin(), tails_.end(), [](const Voice& a, const Voice& b) {
            return a.fadeOut < b.fadeOut;
        });
    const int left = v.fadeOut >= 0 ? v.fadeOut : kFadeOutFrames;
    *tail = std::move(v);
    tail->fadeOut = left;
    // The move empties only the shared pointer. Without this reset the voice would stay active,
    // and Mix would read through null frames.
    v = Voice{};
}

void Mixer::MixVoice(Voice& v, float* acc, int frames) {
    int first = 0;
    if (v.startFrame > position_) {
        if (v.startFrame - position_ >= frames) return;
        // With position_ at 1000 and a start at 1100, the first 100 frames of this buffer are left
        // untouched.
        first = static_cast<int>(v.startFrame - position_);
    }
    const std::vector<std::int16_t>& d = *v.frames;
    const std::uint64_t len = d.size();
    // Within this many source frames of the end, the end fade applies.
    const std::uint64_t endZone = ((kFadeOutFrames * v.step) >> 32) + 2;
    for (int i = first; i < frames; ++i) {
        std::uint64_t idx = v.pos >> 32;
        if (idx >= len) {
            if (!v.loop || len == 0) {
                v.active = false;
                break;
            }
            v.pos -= len << 32;
            idx = v.pos >> 32;
        }
        // The low 32 bits say how far pos lies between two source frames: at a step of 0.25,
        // successive output frames fall at 0, 0.25, 0.5 and 0.75.
        const float frac = static_cast<float>(v.pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        const float a = d[idx];
        const float b = idx + 1 < len ? d[idx + 1] : (v.loop ? d[0] : 0.0f);
        float g = 1.0f;
        if (v.fadeIn < kFadeInFrames) g = static_cast<float>(++v.fadeIn) / kFadeInFrames;
        // The first fading frame is still at 256/256, so the level does not jump where the stop
        // begins; at 0 the voice ends.
        if (v.fadeOut >= 0) {
            if (v.fadeOut == 0) {
                v.active = false;
                break;
            }
            g *= static_cast<float>(v.fadeOut--) / kFadeOutFrames;
        }
        if (!v.loop && len - idx < endZone) {
            // Counted in output frames, so the end fade lasts equally long at any playback rate.
            // The endZone test spares the division for the rest of the sample.
            const std::uint64_t remain = ((len << 32) - v.pos) / v.step;
            if (remain < kFadeOutFrames) g *= static_cast<float>(remain) / kFadeOutFrames;
        }
        const float s = (a + (b - a) * frac) * g;
        acc[2 * i] += s * v.gainL;
        acc[2 * i + 1] += s * v.gainR;
        v.pos += v.step;
    }
    // Gives up this voice's share of the sample and makes the channel free to choose again.
    if (!v.active) v = Voice{};
}

void Mixer::Mix(std::int16_t* out, int frames, std::int64_t nowNs) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    lastMixNs_ = nowNs;
    lastMixFrames_ = frames;
    acc_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    for (auto& c : channels_)
        if (c.voice.active) MixVoice(c.voice, acc_.data(), frames);
    for (auto& t : tails_)
        if (t.active) MixVoice(t, acc_.data(), frames);
    // With amplification 200 and 8 channels, one full-scale sound at full volume reaches a quarter
    // of full scale, and four in step just reach it.
    const float gain = amplification_ / 100.0f / static_cast<float>(gainChannels_) / 32768.0f;
    for (int i = 0; i < frames; ++i) {
        const float l = acc_[2 * i] * gain, r = acc_[2 * i + 1] * gain;
        if (outChannels_ == 2) {
            out[2 * i] = ToPcm(l);
            out[2 * i + 1] = ToPcm(r);
        } else {
            out[i] = ToPcm((l + r) * 0.5f);
        }
    }
    // Moved on only after mixing, because MixVoice takes position_ as the first frame of this
    // buffer.
    position_ += frames;
}

std::int64_t Mixer::Position() const {
    std::lock_guard lock(mutex_);
    return position_;
}

} // namespace Sound
