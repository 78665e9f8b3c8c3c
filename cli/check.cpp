// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli check: loads a chord library as the program does at start-up
// and reports what it holds, or the message the program would show.
#include "cli/command.h"
#include "cli/music_args.h"
#include "cli/program_state.h"
#include "model/chordfile.h"
#include "model/datafolder.h"
#include "model/globals.h"

#include <iostream>
#include <span>
#include <string>

namespace Cli {
namespace {

// Loads a chord library and prints how many chords, scales and tunings it holds, with --dump also
// the entries themselves. LoadLibrary fills the tables in Globals, and Run reads them only after
// it has succeeded. DumpEntry writes one entry as tab-separated fields with the values joined by
// commas, such as 1,5,8.
void DumpEntry(const char* kind, int slot, const std::string& name, std::span<const int> values) {
    std::cout << kind << '\t' << slot << '\t' << Utf8(name) << '\t';
    for (std::size_t k = 0; k < values.size(); ++k) std::cout << (k ? "," : "") << values[k];
    std::cout << '\n';
}

int Run(const Args& args) {
    // No file is fine and means the default library; two or more are refused.
    if (args.positional.size() > 1)
        UsageError("check takes one chord library file, " + std::to_string(args.positional.size()) +
                   " given");
    const std::string path =
        args.positional.empty() ? DataFolder::DataFile("chords.cfg") : args.positional[0];

    // The second argument tells LoadLibrary whether the user named the file. On failure nothing is
    // counted, and the exit status is 1.
    if (!LoadLibrary(path, !args.positional.empty())) return 1;
    using namespace Globals;

    std::cout << "chords " << chordcount << "\nscales " << scalecount << "\ntunings " << tuningcount
              << "\n";
    if (args.Has("--dump")) {
        // Chords and tunings start at slot 1. Their six values also start at index 1, so subspan
        // skips element 0.
        for (int i = 1; i <= chordcount; ++i)
            DumpEntry("chord", i, chords[i].name, std::span(chords[i].notes).subspan(1, 6));
        // Scales start at slot 0, which the printed count leaves out: with a scalecount of 10 the
        // dump has 11 scale lines, each of twelve values.
        for (int j = 0; j <= scalecount; ++j)
            DumpEntry("scale", j, scales[j].name, std::span(scales[j].notes).subspan(1, 12));
        for (int k = 1; k <= tuningcount; ++k)
            DumpEntry("tuning", k, tunings[k].name, std::span(tunings[k].notes).subspan(1, 6));
    }
    return 0;
}

const Registrar registrar({
    "check",
    "check [--dump] [FILE]",
    "    Loads the chord library FILE (default: the one the program reads, chords.cfg\n"
    "    in the working directory or else in the installed data folder)\n"
    "    exactly as the program does at start-up and prints how many chords, listed\n"
    "    scales and tunings it holds. A library whose text is faulty prints the\n"
    "    program's message on standard error, and a file that cannot be read as a\n"
    "    library its name and why (\"big.cfg: larger than 1 MiB, not read as a\n"
    "    chord library\"); the exit status is then 1.",
    {{"--dump", false,
      "also print every entry: kind, slot (scales from 0), name, values; tab-separated"}},
    Run,
    "loads a chord library as the program does and says what it holds",
});

} // namespace
} // namespace Cli
