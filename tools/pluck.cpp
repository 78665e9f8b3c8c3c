// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/pluck.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace Pluck {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Phase delay of the first-order allpass (c + z^-1) / (1 + c z^-1) at omega.
double AllpassDelay(double c, double omega) {
    const std::complex<double> z1 = std::polar(1.0, -omega);
    return -std::arg((c + z1) / (1.0 + c * z1)) / omega;
}

// A small deterministic noise source, the same on every machine.
struct Noise {
    std::uint32_t state;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// Two-pole resonator, normalised to unit gain at its centre.
struct Resonator {
    double a1, a2, g, y1 = 0, y2 = 0;
    Resonator(double freq, double bandwidth, double rate) {
        const double r = std::exp(-kPi * bandwidth / rate);
        a1 = 2 * r * std::cos(2 * kPi * freq / rate);
        a2 = -r * r;
        g = 1 - r;
    }
    double Step(double x) {
        const double y = g * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

} // namespace

double AllpassForDelay(double delay, double omega) {
    // The phase delay falls as c rises; bisect within the stable range.
    double lo = -0.99, hi = 0.99;
    for (int i = 0; i < 100; ++i) {
        const double mid = (lo + hi) / 2;
        (AllpassDelay(mid, omega) > delay ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

std::vector<std::int16_t> Synthesize(const StringSound& s) {
    const double omega = 2 * kPi * s.frequency / s.sampleRate;
    const double loop = s.sampleRate / s.frequency; // the loop's delay, in samples
    // The averaging filter delays by half a sample; the allpass takes the
    // fraction left over, kept within 0.1..1.1 where it stays well behaved.
    const int length = static_cast<int>(std::floor(loop - 0.5 - 0.1));
    const double c = AllpassForDelay(loop - 0.5 - length, omega);
    // Loss per trip, so that the fundamental dies away in decay60 seconds.
    const double perPeriod = std::exp(-std::log(1000.0) / (s.decay60 * s.frequency));
    const double loss = perPeriod / std::cos(omega / 2);

    // The pluck: a burst of noise, softened, with the notch of the pluck point.
    Noise noise{s.seed ? s.seed : 1};
    std::vector<double> line(static_cast<std::size_t>(length));
    double soft = 0;
    for (double& v : line) {
        soft = 0.6 * soft + 0.4 * noise.Next();
        v = soft;
    }
    const int notch = std::max(1, static_cast<int>(std::lround(s.pluckPoint * length)));
    std::vector<double> plucked(line.size());
    for (std::size_t i = 0; i < line.size(); ++i)
        plucked[i] = line[i] - (i >= static_cast<std::size_t>(notch) ? line[i - notch] : 0.0);
    double mean = 0;
    for (double v : plucked) mean += v;
    mean /= static_cast<double>(plucked.size());
    for (std::size_t i = 0; i < line.size(); ++i) line[i] = plucked[i] - mean;

    const int total = static_cast<int>(s.seconds * s.sampleRate);
    std::vector<double> out(static_cast<std::size_t>(total));
    std::size_t head = 0;
    double lastOut = 0, apIn = 0, apOut = 0;
    for (int n = 0; n < total; ++n) {
        const double x = line[head];
        const double avg = 0.5 * (x + lastOut);
        lastOut = x;
        const double ap = c * avg + apIn - c * apOut; // fractional delay
        apIn = avg;
        apOut = ap;
        line[head] = ap * loss;
        head = (head + 1) % line.size();
        out[static_cast<std::size_t>(n)] = x;
    }

    // The body: the string's own sound with a little of the air and wood resonances.
    Resonator air(105, 30, s.sampleRate), wood(230, 60, s.sampleRate), top(420, 90, s.sampleRate);
    double dcIn = 0, dcOut = 0, peak = 0;
    for (double& v : out) {
        const double body = v + 0.8 * air.Step(v) + 0.5 * wood.Step(v) + 0.3 * top.Step(v);
        dcOut = body - dcIn + 0.995 * dcOut; // no offset at the end of the sound
        dcIn = body;
        v = dcOut;
        peak = std::max(peak, std::fabs(v));
    }
    // Silent at the end, whatever is left of the ring.
    const int fade = static_cast<int>(0.3 * s.sampleRate);
    for (int i = 0; i < fade && i < total; ++i) {
        const double g = 0.5 - 0.5 * std::cos(kPi * i / fade);
        out[static_cast<std::size_t>(total - 1 - i)] *= g;
    }
    std::vector<std::int16_t> frames(out.size());
    const double scale = peak > 0 ? 0.89 * 32767 / peak : 0;
    for (std::size_t i = 0; i < out.size(); ++i)
        frames[i] = static_cast<std::int16_t>(std::lround(out[i] * scale));
    return frames;
}

} // namespace Pluck
