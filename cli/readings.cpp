// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli readings: the conventional readings of a chord, best first.
#include "logic/readings.h"
#include "book/symbols/readingname.h"
#include "cli/command.h"
#include "cli/instrument_args.h"
#include "cli/music_args.h"
#include "cli/rank_args.h"
#include "logic/entry.h"
#include "model/neck.h"

#include <algorithm>
#include <iostream>

namespace Cli {
namespace {

// Gets a set of notes, a bass and a spelling from one of two sources, a fingering or a chord, and
// prints the readings made from them. Run picks the source by whether --frets is there; a
// fingering first goes through FretsArgument, which joins one that the shell split into words.
// Both branches fill the same three variables, so the printing does not depend on the source.
// Options that only mean something for a fingering are refused with a chord.
constexpr std::size_t kMaxReadings = 10;

// The fingering of --frets, also as the words positions prints (--frets x 3
// 2 0 1 0), the ones after the first then standing as arguments.
std::string FretsArgument(const std::string& value, const std::vector<std::string>& positional) {
    // A fingering written as one word, such as x32010, leaves no arguments over and needs no
    // joining.
    if (positional.empty()) return value;
    std::string joined = value;
    for (const auto& p : positional) joined += " " + p;
    // A fret takes two characters at most (x, 0, 12), so a longer word cannot be part of a split
    // fingering.
    const bool words = std::all_of(positional.begin(), positional.end(),
                                   [](const std::string& p) { return p.size() <= 2; });
    // For --frets x 3 2 0 1 0 the value is x and five words follow, giving "x 3 2 0 1 0". With
    // --frets x32010 C the value is too long to be one fret, so the C counts as a chord and the
    // call is refused. The size test leaves room for the value itself: together they are at most
    // kMaxStrings.
    if (value.size() <= 2 && words && positional.size() < Instruments::kMaxStrings) return joined;
    UsageError("readings takes either a chord or --frets, not both");
}

int Run(const Args& args) {
    NoteSet notes;
    int bass = 0;
    Book::Spelling spelling;
    if (auto frets = args.Value("--frets")) {
        const std::string text = FretsArgument(*frets, args.positional);
        // Only a check, its result dropped: a bad fingering is reported before the spelling and
        // tuning options are looked at. With --instrument it has to wait until the instrument is
        // known, as the number of strings depends on it.
        if (!args.Value("--instrument")) FingeringOrUsageError(text);
        spelling = SpellingOrUsageError(args);
        const Instruments::Instrument instrument = InstrumentOrUsageError(args);
        const auto fingering = FingeringOrUsageError(text, instrument);
        // With a capo the open strings sound the capo's fret.
        const Instruments::Sounded chord =
            Instruments::SoundOf(fingering, Instruments::WithCapo(instrument, CapoOption(args)));
        notes = chord.notes;
        bass = chord.bass;
    } else {
        if (args.positional.empty())
            UsageError("readings needs a chord symbol, notes or --frets (try readings --help)");
        // These three describe a fretted board; a chord given by symbol or notes has none, so they
        // are refused rather than silently ignored.
        if (args.Value("--tuning")) UsageError("--tuning goes with --frets");
        if (args.Value("--instrument")) UsageError("--instrument goes with --frets");
        if (args.Value("--capo")) UsageError("--capo goes with --frets");
        // A chord has at most six different notes, as everywhere else.
        const ChordArgs chord = ChordOrUsageError(args.positional, true);
        notes = chord.notes;
        bass = chord.bass;
        // The notes as the user wrote them go along, so that the roots can follow them; a
        // fingering has no written notes to pass.
        spelling = SpellingOrUsageError(args, chord.written);
    }

    auto readings = Book::SpelledReadings(notes, bass, spelling);
    // The list comes best first, so the cut drops the least likely readings. An empty list prints
    // nothing and still ends with status 0.
    for (std::size_t i = 0; i < readings.size() && i < kMaxReadings; ++i)
        std::cout << readings[i].name << '\t' << readings[i].explanation << '\n';
    return 0;
}

std::vector<Option> Options() {
    std::vector<Option> options{
        {"--frets", true,
         "a fingering from string 6 to string 1: x32010, x,3,5,5,5,3 or x 3 2 0 1 0"},
        TuningOptionHelp(),
        {"--instrument", true,
         "with --frets: the instrument (ukulele, mandolin, banjo, ...; see --help)"},
        LibraryOptionHelp(),
        CapoOptionHelp()};
    for (auto& o : SpellingOptions()) options.push_back(o);
    return options;
}

const Registrar registrar({
    "readings",
    "readings [--key K | --flats | --sharps] NOTE... | SYMBOL\n"
    "         | --frets FINGERING [--instrument I] [--tuning T] [--capo C]",
    "    Prints how a chord book would read the chord, best first, at most ten\n"
    "    readings: the chord symbol, a tab, and what it is, leaves out or adds.\n"
    "    The first NOTE is the bass; with --frets the lowest sounding string is;\n"
    "    for one chord SYMBOL its slash bass, else its root (readings C6 gives C6\n"
    "    first, readings Am7/C gives C6). Roots are written as the notes given were\n"
    "    (Bb7 for Bb D F Ab), else with the smaller key signature (Bb, Eb, F#, C#m);\n"
    "    --key K writes them as that key does, --flats and --sharps one way.\n"
    "    With --capo C the frets are counted from a capo on fret C (1 to 11), and\n"
    "    the readings name the chord that sounds: --frets x32010 --capo 2 is D.\n"
    "    --instrument I reads a fingering of another instrument, one value a\n"
    "    string from its highest-numbered string (--frets 0003 --instrument\n"
    "    ukulele is C); the bass of a re-entrant tuning (the ukulele's high G) is\n"
    "    its lowest sounding note, not its highest-numbered string's.",
    Options(),
    Run,
    "reads a chord or a fingering as a chord book would, best first",
});

} // namespace
} // namespace Cli
