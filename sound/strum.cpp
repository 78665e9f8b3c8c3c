// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/midas.h"

#include "model/globals.h"
#include "sound/mixerlayer.h"
#include "sound/tickclock.h"

#include <cmath>

namespace Sound {

std::function<void(bool)> setStrumTimerEnabled;
int strumstring = 0;

namespace {

bool strumtimeron = false;
constexpr std::int64_t kStrumTimerNs = 25'000'000; // the strum timer's interval
TickClock strumclock(kStrumTimerNs);

void EnableStrumTimer(bool on) {
    if (strumtimeron == on) return;
    strumtimeron = on;
    if (on) strumclock.Start(SteadyNs());
    if (setStrumTimerEnabled) setStrumTimerEnabled(on);
}

} // namespace

void ResetStrumTimer() {
    strumtimeron = false;
}

void StartStrum() {
    strumstring = 6;
    EnableStrumTimer(true);
}

void StrumTick() {
    const int n = strumstring;
    if (n < 1 || n > 6) { // a tick left over after the strum ended
        EnableStrumTimer(false);
        return;
    }
    SoundLayer& m = Layer();
    // The string sounds at the time its tick was due, not when it came.
    const std::int64_t due = strumclock.Tick(SteadyNs());
    // A string sounds one note at a time: striking it again, or muting it, cuts the last one.
    if (playhandles[n] != kNoPlayHandle) m.MIDASstopSample(playhandles[n]);
    if (Globals::fret[n] != -1) {
        m.SetNextPlayTime(due);
        playhandles[n] = m.MIDASplaySample(samples[n], kAutoChannel, 1,
                                           static_cast<unsigned>(NoteRate(n)), 64, 0);
    } else {
        playhandles[n] = kNoPlayHandle;
    }
    strumstring = n - 1;
    if (strumstring < 1) EnableStrumTimer(false);
}

int NoteRate(int string) {
    int n = 0;
    if (string >= 1 && string <= 6) {
        const int fr = Globals::fret[string], t = Globals::tuning[string];
        // A retuned string is heard at most four semitones above or seven
        // below its standard note, so its sample is stretched the least.
        switch (string) {
        case 1:
        case 6:
            n = fr + t - 5 - (t >= 10 ? 12 : 0);
            break;
        case 2:
            n = fr + t - 12 + (t < 5 ? 12 : 0);
            break;
        case 3:
            n = fr + t - 8;
            break;
        case 4:
            n = fr + t - 3 - (t >= 8 ? 12 : 0);
            break;
        case 5:
            n = fr + t - 10 + (t < 3 ? 12 : 0);
            break;
        }
    }
    int o = 0;
    while (n > 11) ++o, n -= 12;
    while (n < 0) --o, n += 12;
    double f = kBaseFreq[static_cast<std::size_t>(n)];
    for (; o > 0; --o) f *= 2;
    for (; o < 0; ++o) f /= 2;
    // nearbyint rounds an exact half to the even neighbour.
    const double rate = std::nearbyint(f * kRateFactor);
    if (rate < kMinRate) return kMinRate;
    if (rate > kMaxRate) return kMaxRate;
    return static_cast<int>(rate);
}

} // namespace Sound
