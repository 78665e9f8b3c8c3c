// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli readings: the conventional readings of a chord, best first.
#include "logic/readings.h"
#include "cli/command.h"
#include "cli/music_args.h"
#include "logic/entry.h"
#include "model/globals.h"

#include <iostream>

namespace Cli {
namespace {

constexpr std::size_t kMaxReadings = 10;

int Run(const Args& args) {
    NoteSet notes;
    int bass = 0;
    if (auto frets = args.Value("--frets")) {
        if (!args.positional.empty())
            UsageError("readings takes either notes or --frets, not both");
        auto fingering = FingeringOrUsageError(*frets);
        Globals::tuning = Globals::kStandardTuning;
        ApplyTuningOption(args);
        const Logic::FrettedChord chord = Logic::ChordOfFrets(fingering, Globals::tuning);
        notes = chord.notes;
        bass = chord.bass;
    } else {
        if (args.positional.empty()) UsageError("readings needs notes or --frets (try --help)");
        if (args.Value("--tuning")) UsageError("--tuning goes with --frets");
        notes = NotesOrUsageError(args.positional, bass, false);
    }

    auto readings = Logic::ChordReadings(notes, bass);
    for (std::size_t i = 0; i < readings.size() && i < kMaxReadings; ++i)
        std::cout << readings[i].name << '\t' << readings[i].explanation << '\n';
    return 0;
}

const Registrar registrar({
    "readings",
    "readings NOTE... | --frets FINGERING [--tuning T]",
    "    Prints how a chord book would read the chord, best first, at most ten\n"
    "    readings: the chord symbol, a tab, and what it is, leaves out or adds.\n"
    "    The first NOTE is the bass; with --frets the lowest sounding string is.",
    {{"--frets", true, "a fingering from string 6 to string 1, such as x32010 or x,3,5,5,5,3"},
     {"--tuning", true, "with --frets: six notes from string 6 (E,A,D,G,B,E) or a tuning name"},
     {"--library", true, "the chord library for tuning names (default chords.cfg)"}},
    Run,
});

} // namespace
} // namespace Cli
