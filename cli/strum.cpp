// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli strum: the strum that Return plays, rendered into a WAV file.
#include "cli/command.h"
#include "cli/diagram_output.h"
#include "cli/music_args.h"
#include "cli/printable.h"
#include "cli/program_state.h"
#include "model/datafolder.h"
#include "model/globals.h"
#include "sound/midas.h"
#include "sound/mixerlayer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace Cli {
namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kSeconds = 3;
constexpr int kFrames = kRate * kSeconds;
constexpr int kTickMs = 25; // Timer1's interval

// Frame of tick k (the first tick one interval after the start), rounded to
// the nearest sample: 25 ms is 1102.5 frames.
std::int64_t TickFrame(int k) {
    const std::int64_t twice = std::int64_t{2} * k * kTickMs * kRate / 1000;
    return (twice + 1) / 2;
}

void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A canonical 44-byte PCM header followed by the interleaved frames.
std::string WavBytes(const std::vector<std::int16_t>& pcm) {
    const std::uint32_t data = static_cast<std::uint32_t>(pcm.size() * 2);
    std::string out = "RIFF";
    PutLe(out, 36 + data, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2); // PCM
    PutLe(out, kChannels, 2);
    PutLe(out, kRate, 4);
    PutLe(out, kRate * kChannels * 2, 4);
    PutLe(out, kChannels * 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, data, 4);
    for (std::int16_t v : pcm) PutLe(out, static_cast<std::uint16_t>(v), 2);
    return out;
}

// A sample the layer takes but that cannot sound as meant: nothing in it, or
// a last byte that is no whole 16-bit frame (and is dropped).
void WarnAboutSample(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return;
    if (st.st_size == 0)
        Error("warning: " + file + " is empty, so its string stays silent");
    else if (st.st_size % 2 != 0)
        Error("warning: " + file +
              " is not a whole number of 16-bit frames; its last byte is left out");
}

// The program's start-up calls with the output device set to none, so the
// layer mixes only when asked. Returns the layer's message on a failure.
std::string StartOffline(Sound::MixerLayer& layer) {
    if (!Sound::StartLayer(layer, false))
        return layer.MIDASgetErrorMessage(layer.MIDASgetLastError());
    for (int n = 1; n <= 6; ++n) {
        const std::string file = DataFolder::DataFile(std::to_string(n) + ".snd");
        Sound::samples[n] = layer.MIDASloadRawSample(file.c_str(), 7, 0);
        // The window program plays nothing on a string whose sample is
        // missing; a file written without that string would pass unnoticed.
        if (!Sound::samples[n])
            return "no sample for string " + std::to_string(n) + ": " +
                   layer.MIDASgetErrorMessage(layer.MIDASgetLastError());
        WarnAboutSample(file);
    }
    Sound::playhandles.fill(Sound::kNoPlayHandle);
    return {};
}

// Mixes the stream from where it stands up to frame end.
bool RenderTo(Sound::MixerLayer& layer, std::vector<std::int16_t>& pcm, std::int64_t end) {
    const std::int64_t from = layer.mixer()->Position();
    if (end <= from) return true;
    return layer.RenderOffline(pcm.data() + from * kChannels, static_cast<int>(end - from));
}

int Run(const Args& args) {
    const std::string text = FingeringTextOrUsageError(
        args.positional,
        "strum needs one fingering, such as x32010 or x 3 2 0 1 0, and --wav FILE");
    const auto wav = args.Value("--wav");
    if (!wav || wav->empty()) UsageError("strum needs --wav FILE, the file to write");
    const auto frets = FingeringOrUsageError(text);
    if (std::all_of(frets.begin() + 1, frets.end(), [](int f) { return f < 0; }))
        UsageError("the fingering " + Quoted(text) + " plays no string");
    Globals::ClearAll();
    Globals::SetDefaults();
    Globals::tuning = TuningOrUsageError(args);
    Globals::fret = frets;

    Sound::MixerLayer layer;
    Sound::SetLayer(&layer);
    Sound::ResetSoundState();
    std::string err = StartOffline(layer);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(kFrames) * kChannels, 0);
    if (err.empty()) {
        // The timer's ticks, each struck at its own frame of the stream.
        Sound::StartStrum();
        for (int k = 1; Sound::strumstring >= 1 && err.empty(); ++k) {
            if (!RenderTo(layer, pcm, TickFrame(k)))
                err = layer.MIDASgetErrorMessage(layer.MIDASgetLastError());
            else
                Sound::StrumTick();
        }
        if (err.empty() && !RenderTo(layer, pcm, kFrames))
            err = layer.MIDASgetErrorMessage(layer.MIDASgetLastError());
    }
    layer.MIDASclose();
    Sound::SetLayer(nullptr);
    if (!err.empty()) {
        Error("cannot render the strum: " + err);
        return 1;
    }
    return WriteOutput(*wav, WavBytes(pcm));
}

Registrar registrar(
    {"strum",
     "strum [--library FILE] [--tuning T] FINGERING --wav FILE",
     "      Writes the strum that Return plays to FILE as a WAV file (44,100 Hz,\n"
     "      16-bit stereo, three seconds) without any audio device: string 6 to\n"
     "      string 1, one string every 25 ms from 25 ms on, each at the rate of its\n"
     "      fret and tuning; a string marked x is skipped, and a fingering that plays\n"
     "      no string is a usage error. FINGERING takes every form diagram takes\n"
     "      (x32010, x,3,2,0,1,0, \"x 3 2 0 1 0\" or six words x 3 2 0 1 0).\n"
     "      The samples 1.snd to 6.snd are read from\n"
     "      where the program reads them: the working directory when it holds a\n"
     "      chords.cfg, else the installed data folder; a missing one, or one that is\n"
     "      not a regular file, is an error (exit status 1), and an empty one or one\n"
     "      of an odd number of bytes is named in a warning. FILE is written as\n"
     "      --output writes: a regular file is replaced only once it is written\n"
     "      whole, an existing FILE is left as it was when it cannot be (exit status\n"
     "      1), and - is standard output.\n",
     {{"--library", true, "the chord library for a tuning name (default chords.cfg)"},
      {"--tuning", true,
       "six notes from string 6 to string 1 (D,A,D,G,B,E) or a tuning name of the library"},
      {"--wav", true, "the WAV file to write"}},
     Run,
     "writes the strum of a fingering to a WAV file (the Return key)"});

} // namespace
} // namespace Cli
