// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli best: the easiest fingerings of a chord, best first.
#include "book/fingering/ranking.h"
#include "book/symbols/symbol.h"
#include "cli/command.h"
#include "cli/instrument_args.h"
#include "cli/music_args.h"
#include "cli/picture_output.h"
#include "cli/rank_args.h"
#include "model/globals.h"

#include <iostream>

namespace Cli {
namespace {

// The best fingerings drawn instead of listed: one box, or a sheet of them
// in their order, each named as the chord was asked for.
int WriteBestPicture(const Args& args, const ChordArgs& given,
                     const Instruments::Instrument& instrument,
                     const std::vector<Book::RankedFingering>& best) {
    const Book::Spelling spelling = SpellingOrUsageError(args, given.written);
    UseSpelling(spelling);
    const int capo = CapoOption(args);
    std::vector<Logic::Fingering> fingerings;
    for (const auto& f : best) fingerings.push_back(f.frets);
    auto diagrams = FingeringDiagramsOrUsageError(args, fingerings, instrument, capo, spelling);
    const std::string name =
        given.symbol ? Book::SymbolText(*given.symbol, spelling) : diagrams.front().name;
    for (auto& d : diagrams) d.name = name;
    return WritePicture(args, diagrams.size() == 1 ? Book::ChordDiagramSvg(diagrams.front())
                                                   : Book::ChordSheetSvg(diagrams, name));
}

int Run(const Args& args) {
    Globals::SetDefaults();
    std::size_t count = 1;
    if (auto n = args.Value("-n"))
        count = static_cast<std::size_t>(WholeNumberOrUsageError("-n", *n, 1, 999999));
    if (args.positional.empty()) UsageError("best needs a chord symbol or the notes of a chord");
    RefusePictureOptionsWithoutSvg(args);
    const ChordArgs given = ChordOrUsageError(args.positional, false);
    const Book::ChordToRank chord = ChordToRankOf(given, args);
    const Instruments::Instrument instrument = InstrumentOrUsageError(args);
    const Book::RankOptions options = RankOptionsOf(args, instrument);
    const auto best = Book::BestFingerings(chord, options, count);
    if (best.empty()) {
        Error("no playable fingering of that chord");
        return 1;
    }
    if (WantsPicture(args)) return WriteBestPicture(args, given, instrument, best);
    std::string out;
    for (const auto& f : best) out += RankedLine(f, instrument.strings) + "\n";
    std::cout << out << std::flush;
    return std::cout ? 0 : 1;
}

std::vector<Option> Options() {
    std::vector<Option> options{{"-n", true, "how many fingerings to print (default 1)"}};
    for (auto& o : InstrumentOptions()) options.push_back(o);
    options.insert(
        options.end(),
        {CapoOptionHelp(), {"--max-fret", true, "press no fret above F (counted from the capo)"}});
    for (auto& o : SpellingOptions()) options.push_back(o);
    for (auto& o : ChordPictureOptions()) options.push_back(o);
    return options;
}

const Registrar registrar({
    "best",
    "best [-n N] [--instrument I] [--tuning T] [--capo C] [--max-fret F]\n"
    "         [--key K | --flats | --sharps] [--svg FILE [--labels L] [--left-handed]] CHORD",
    "    Prints the N easiest fingerings of the chord (default 1), the easiest first,\n"
    "    one a line: the frets from string 6 to string 1 as positions prints them\n"
    "    (x = not played), two blanks, the cost and its main reasons:\n"
    "      x 3 2 0 1 0  cost 3.0: open position, 3 fingers, root in the bass\n"
    "    --instrument I ranks the fingerings of another instrument, one fret a\n"
    "    string from its highest-numbered string to string 1 (best --instrument\n"
    "    ukulele C prints 0 0 0 3); see INSTRUMENTS in sorvanto-cli --help.\n"
    "    CHORD is one chord symbol (C, Am7, F#m7b5, C5, D/F#) or the notes of the\n"
    "    chord, the first being the root in the bass. A slash chord keeps its bass;\n"
    "    otherwise the root is wanted in the bass, another chord note costing more.\n"
    "    --key K, --flats and --sharps spell the bass in the reasons (Bb in the bass).\n"
    "    The cost counts each finger (a barre as one, plus the effort of laying\n"
    "    it), the stretch beyond three frets at the nut, the height on the neck,\n"
    "    unplayed strings inside or above the shape, thin sound, open strings far\n"
    "    from the hand and notes left out (the fifth costs a little, the third or\n"
    "    seventh much more). The candidates are the program's fingerings, the\n"
    "    shapes with unplayed upper strings, the voicings without the notes chord\n"
    "    books leave out and, for two notes such as C G, power-chord shapes.\n"
    "    With --capo the frets are counted from the capo and the chord named is\n"
    "    the one that sounds. A chord with no playable fingering prints nothing\n"
    "    and exits with status 1.\n"
    "    --svg draws the fingerings instead of listing them, into FILE: one chord\n"
    "    box, or with -n a sheet of them, the easiest first, each named as the\n"
    "    chord was asked for, as the diagram command draws a box.",
    Options(),
    Run,
});

} // namespace
} // namespace Cli
