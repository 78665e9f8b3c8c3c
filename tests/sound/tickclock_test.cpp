// SPDX-License-Identifier: GPL-3.0-or-later
// The times Timer1's ticks stand for, however late they come.
#include "sound/tickclock.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kMs = 1'000'000;

TEST(TickClock, ALateTickStandsForTheTimeItWasDue) {
    Sound::TickClock clock(25 * kMs);
    clock.Start(1000 * kMs);
    const struct {
        std::int64_t came, due;
    } ticks[] = {
        {1025 * kMs, 1025 * kMs},           // on time
        {1050 * kMs + kMs / 2, 1050 * kMs}, // half a millisecond late
        {1094 * kMs, 1075 * kMs},           // 19 ms late, still its own beat
        {1099 * kMs, 1100 * kMs},           // a little early
        {1160 * kMs, 1160 * kMs},           // a whole interval late: the beat starts anew
        {1185 * kMs + 3 * kMs, 1185 * kMs}, // and goes on from there
    };
    for (const auto& t : ticks) EXPECT_EQ(clock.Tick(t.came), t.due) << t.came / kMs << " ms";
}

TEST(TickClock, StartingAgainStartsTheBeatFromThen) {
    Sound::TickClock clock(25 * kMs);
    clock.Start(0);
    EXPECT_EQ(clock.Tick(25 * kMs), 25 * kMs);
    clock.Start(500 * kMs);
    EXPECT_EQ(clock.Tick(526 * kMs), 525 * kMs);
}

} // namespace
