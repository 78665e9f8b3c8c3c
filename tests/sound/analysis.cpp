// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/sound/analysis.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace SoundCheck {

// Turns samples into numbers that tests can compare: pitch, level and distance in cents.
// EstimatePitch looks for the lag at which the signal best repeats itself, using PeakLag, which
// scores lags with Nccf.
double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

double Cents(double hz, double ref) {
    return 1200.0 * std::log2(hz / ref);
}

namespace {

// Gives 1 for a perfect repeat at this lag, whatever the loudness, and 0 for silence. Pairs that
// would run past the end of x are left out.
double Nccf(const std::vector<double>& x, std::size_t start, std::size_t length, std::size_t lag) {
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = start; i < start + length && i + lag < x.size(); ++i) {
        xy += x[i] * x[i + lag];
        xx += x[i] * x[i];
        yy += x[i + lag] * x[i + lag];
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

// Best lag in [lo, hi], interpolated through the peak's neighbours.
double PeakLag(const std::vector<double>& x, std::size_t start, std::size_t length, std::size_t lo,
               std::size_t hi) {
    std::size_t best = lo;
    double bestR = -2;
    // Holds lags lo - 1 to hi + 1, so that even a peak at the edge has two neighbours. lo must be
    // at least 1, or lo - 1 would wrap.
    std::vector<double> r(hi - lo + 3);
    for (std::size_t lag = lo - 1; lag <= hi + 1; ++lag)
        r[lag - lo + 1] = Nccf(x, start, length, lag);
    for (std::size_t lag = lo; lag <= hi; ++lag)
        if (r[lag - lo + 1] > bestR) bestR = r[lag - lo + 1], best = lag;
    // A parabola through the three values puts the peak between whole lags: 0.8, 1.0, 0.9 give den
    // -0.3 and a shift of about +0.17.
    const double a = r[best - lo], b = r[best - lo + 1], c = r[best - lo + 2];
    const double den = a - 2 * b + c;
    return static_cast<double>(best) + (den != 0 ? 0.5 * (a - c) / den : 0.0);
}

} // namespace

double EstimatePitch(const std::vector<double>& x, double rate, double guessHz, std::size_t start,
                     std::size_t length) {
    const double guess = rate / guessHz;
    // Searches 15% either way: for 440 Hz at 44100 the period is about 100.2, so lags 85 to 116.
    const auto lo = static_cast<std::size_t>(std::max(2.0, guess * 0.85));
    const auto hi = static_cast<std::size_t>(guess * 1.15) + 1;
    double period = PeakLag(x, start, length, lo, hi);
    // Over several periods the interpolation error is shared out.
    for (int k : {2, 4, 8}) {
        const double at = period * k;
        const auto l = static_cast<std::size_t>(at - 2), h = static_cast<std::size_t>(at + 2);
        // An error in the lag over k periods is divided by k.
        period = PeakLag(x, start, length, l, h) / k;
    }
    return rate / period;
}

double Rms(const std::vector<double>& x, std::size_t start, std::size_t length) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = start; i < start + length && i < x.size(); ++i, ++n) sum += x[i] * x[i];
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

std::vector<double> ReadPcm16(const std::string& path, int channels, int channel) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> out;
    const std::size_t step = 2 * static_cast<std::size_t>(channels);
    for (std::size_t i = 2 * static_cast<std::size_t>(channel); i + 1 < bytes.size(); i += step) {
        // The bytes go through unsigned char so that a high one is not sign-extended: FF FF
        // becomes 65535, then -1.
        const auto u = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  (static_cast<unsigned char>(bytes[i + 1]) << 8));
        out.push_back(static_cast<std::int16_t>(u));
    }
    return out;
}

} // namespace SoundCheck
