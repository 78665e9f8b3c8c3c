// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <vector>

// A plucked string: Karplus-Strong with a tuned fractional delay, played
// through a small guitar-body filter.
namespace Pluck {

struct StringSound {
    double frequency = 110.0;  // Hz, at the sample rate below
    double sampleRate = 11025; // Hz
    double seconds = 3.0;      // length of the sample
    double decay60 = 3.0;      // seconds for the fundamental to fall by 60 dB
    double pluckPoint = 0.18;  // where along the string it is plucked (0..0.5)
    std::uint32_t seed = 1;    // the noise of the pluck, so that builds repeat
};

// The sound as 16-bit frames, peaking just below full scale, silent at the end.
std::vector<std::int16_t> Synthesize(const StringSound& s);

// Allpass coefficient whose phase delay at omega (radians per sample) is delay samples.
double AllpassForDelay(double delay, double omega);

} // namespace Pluck
