// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

namespace Sound {

// The times a precise timer's ticks are due: one interval apart from the
// moment it was started. A tick that comes late still stands for the time it
// was due, so that a strum's string keeps its place in the rhythm; a tick a
// whole interval late (the timer then starts its beat anew from the late
// tick, as Qt's precise timers do) stands for the time it came.
class TickClock {
  public:
    explicit constexpr TickClock(std::int64_t intervalNs) : interval_(intervalNs) {}

    // The timer was started at nowNs: its first tick is due one interval on.
    constexpr void Start(std::int64_t nowNs) { due_ = nowNs + interval_; }

    // A tick came at nowNs: the time it was due.
    constexpr std::int64_t Tick(std::int64_t nowNs) {
        if (nowNs >= due_ + interval_ || nowNs < due_ - interval_ / 2) due_ = nowNs;
        const std::int64_t due = due_;
        due_ += interval_;
        return due;
    }

  private:
    std::int64_t interval_;
    std::int64_t due_ = 0;
};

} // namespace Sound
