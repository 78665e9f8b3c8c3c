// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the six string samples "1.snd" .. "6.snd" into a folder: each the
// string's open note in standard tuning (E4 B3 G3 D3 A2 E2), made to sound
// that note when played at 11,025 Hz, as 16-bit signed little-endian mono.
#include "tools/pluck.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // MIDI note numbers of the open strings, string 1 (high E) first.
    const int midi[7] = {0, 64, 59, 55, 50, 45, 40};
    for (int s = 1; s <= 6; ++s) {
        Pluck::StringSound sound;
        sound.frequency = 440.0 * std::pow(2.0, (midi[s] - 69) / 12.0);
        sound.sampleRate = 11025;
        sound.seconds = 3.0;
        sound.decay60 = 3.2 + 0.2 * s; // the low strings ring a little longer
        sound.seed = 0x9E3779B9u * static_cast<std::uint32_t>(s);
        const auto frames = Pluck::Synthesize(sound);
        const std::string path = std::string(argv[1]) + "/" + std::to_string(s) + ".snd";
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (std::int16_t v : frames) {
            const auto u = static_cast<std::uint16_t>(v);
            out.put(static_cast<char>(u & 0xFF));
            out.put(static_cast<char>(u >> 8));
        }
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
