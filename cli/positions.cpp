// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli positions: every fingering of a chord, placement by placement.
#include "book/fingering/ranking.h"
#include "cli/command.h"
#include "cli/explain.h"
#include "cli/instrument_args.h"
#include "cli/music_args.h"
#include "cli/rank_args.h"
#include "logic/chordsearch.h"
#include "model/neck.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace {

// A fingering from string 6 to string 1, x for a string not played; with
// explain, what makes it easy or hard after two blanks. The search leaves
// stale frets on the strings below the bass: they are not played.
std::string Line(const Logic::Fingering& f, int bassstring, int bassfret, bool explain) {
    // The cleaning is done on a copy because f is the caller's and is still needed unchanged for
    // Explain.
    Logic::Fingering played = f;
    // With the bass on string 5, string 6 is set to -1 and prints as x, as in x 3 2 0 1 0. With
    // the bass on string 6 the loop does nothing.
    for (int s = bassstring + 1; s <= 6; ++s) played[s] = -1;
    std::string out = Book::FretsText(played);
    // Explain gets the fingering as the search left it, together with the bass string and fret,
    // not the cleaned copy.
    if (explain) out += "  " + Cli::ExplanationText(Cli::Explain(f, bassstring, bassfret));
    return out + "\n";
}

// Placements and their shapes, printed as the program's search prints them;
// with a capo, shapes reaching past the neck's last fret are left out.
std::string PlacementLines(const std::vector<Logic::ChordPlacement>& placements, bool explain,
                           int maxfret) {
    std::string out;
    for (const auto& p : placements) {
        // The shapes that fit are gathered first because the heading, which is written before
        // them, gives their number.
        std::vector<Logic::Fingering> kept;
        for (const auto& f : p.positions)
            if (*std::max_element(f.begin() + 1, f.end()) <= maxfret) kept.push_back(f);
        // A placement that lost all its shapes prints no heading either, so a count of 0 never
        // appears.
        if (kept.empty()) continue;
        out += "bass string " + std::to_string(p.bassstring) + " fret " +
               std::to_string(p.bassfret) + ": " + std::to_string(kept.size()) + "\n";
        for (const auto& f : kept) out += Line(f, p.bassstring, p.bassfret, explain);
    }
    return out;
}

// Every candidate of best, cheapest first.
int Ranked(const Cli::Args& args, const Cli::ChordArgs& chord,
           const Instruments::Instrument& instrument) {
    // Both options would add text after the frets, so the pair is refused before any ranking is
    // done.
    if (args.Has("--explain")) Cli::UsageError("--rank prints costs, not --explain");
    const Book::RankOptions options = Cli::RankOptionsOf(args, instrument);
    // The program's filter is the guitar's.
    const bool filter = args.Has("--filter") && instrument.IsSixStringGuitar();
    std::string out;
    for (const auto& f : Book::RankFingerings(Cli::ChordToRankOf(chord, args), options)) {
        // The bass is the highest-numbered string that is played. For x 3 2 0 1 0 the walk starts
        // at string 6, finds -1 and stops at string 5 with fret 3. An open string is 0 and counts
        // as played. The bound at 1 keeps the index off slot 0 even if no string is played. The
        // result is used only by the filter, hence only for the six-string guitar.
        int bassstring = Neck::kStrings;
        while (bassstring > 1 && f.frets[bassstring] < 0) --bassstring;
        if (filter && Logic::FingeringIsPoor(f.frets, bassstring, f.frets[bassstring])) continue;
        // The line is given the instrument's own string count, since ranking also covers
        // instruments that do not have six strings.
        out += Cli::RankedLine(f, instrument.strings) + "\n";
    }
    std::cout << out << std::flush;
    // The flush comes first so that a write failure is known by the time the stream is tested; a
    // failure gives status 1.
    return std::cout ? 0 : 1;
}

// Arguments are checked before the search starts, so a usage error prints no placements. The work
// then splits: --rank goes to Ranked, everything else to the placement search, which fills a
// SearchInput and prints what SearchChord returns. Finding no fingering is no error: nothing is
// printed and the status is 0.
int RunPositions(const Cli::Args& args) {
    if (args.positional.empty())
        Cli::UsageError("positions needs a chord symbol or the notes of a chord");
    const Cli::ChordArgs chord = Cli::ChordOrUsageError(args.positional, true);
    const Instruments::Instrument instrument = Cli::InstrumentOrUsageError(args);
    // This branch has to stay ahead of RequireGuitarFor, because ranking takes other instruments
    // and the placement search does not.
    if (args.Has("--rank")) return Ranked(args, chord, instrument);
    Cli::RequireGuitarFor(instrument, "the placement search", "give --rank");
    const int capo = Cli::CapoOption(args);
    // Seven slots let strings 1 to 6 be used as indexes directly; slot 0 is no string and stays 0.
    std::array<int, 7> tuning{};
    for (int s = 1; s <= Neck::kStrings; ++s) tuning[s] = instrument.OpenNote(s);
    Logic::SearchInput input;
    input.notes = chord.notes;
    // The search puts its root in the bass, so it is given the chord's bass and not the root of
    // the symbol: for Am7/G that is G, not A.
    input.root = chord.bass;
    // The search sees the strings as they sound above the capo, so its frets count from there.
    // With a capo on fret 2 the open A string enters as B, and a C on it is fret 1, not 3.
    input.tuning = Logic::OpenNotes(Cli::TuningWithCapo(tuning, capo));
    input.filter = args.Has("--filter");
    input.mutedupper = args.Has("--allow-muted");
    // This is set on every run and has no option of its own, so a pair such as C G is searched
    // without asking for it.
    input.twonotes = true;
    // Fret f above the capo lies on fret f + capo of the neck, so the highest that fits is
    // Neck::kFrets - capo. With a capo on fret 3, shapes lose the top three frets; without one,
    // the whole neck is open to them.
    std::cout << PlacementLines(Logic::SearchChord(input), args.Has("--explain"),
                                Neck::kFrets - capo)
              << std::flush;
    return std::cout ? 0 : 1;
}

// Options of both modes sit in one list, so the rules on which go together are kept in the code
// above: Ranked refuses --explain, and RequireGuitarFor turns away other instruments when --rank
// is not given. A new option that suits only one mode needs its own check there.
Cli::Registrar reg({
    "positions",
    "positions [--library FILE] [--tuning T] [--capo C] [--filter] [--explain] [--allow-muted]\n"
    "            [--rank [--max-fret F] [--key K] [--instrument I]] NOTE... | SYMBOL",
    "    Finds every fingering of the chord made of the notes, the first note being\n"
    "    the root in the bass, as the program's search does; or of one chord SYMBOL\n"
    "    (Cmaj7, F#m7b5, Am7/G), its bass the root of the search: Am7/G finds the\n"
    "    shapes with G in the bass. A single note is its major chord. Prints each placement\n"
    "    of the bass that has fingerings, in the order the Right arrow visits them\n"
    "    from the first one, as a line 'bass string S fret F: N' followed by its N\n"
    "    fingerings, one a line, from string 6 to string 1 (x = not played), for\n"
    "    example x 3 2 0 1 0. Prints nothing when the chord has no fingering.\n"
    "    A chord has at most six different notes. T is six notes from string 6 to\n"
    "    string 1 joined by commas (D,A,D,G,B,E) or the name of a tuning in the\n"
    "    library, which is read only then; the default is standard tuning.\n"
    "    --explain adds to each fingering, after two blanks, what makes it easy or\n"
    "    hard, in four fields separated by '; ':\n"
    "      fingers N [(barre at fret B, ...)]  the fingers the hand puts down, as\n"
    "        best counts them and the pictures number them, a barre as one; or\n"
    "        'no four-finger hand holds it' for a shape best never offers\n"
    "      stretch N frets (M mm)  the frets from the lowest pressed one to the\n"
    "        highest, and their length along a 648 mm scale\n"
    "      N strings  the strings played\n"
    "      filter keeps it | filter drops it: RULE [and RULE ...]  what --filter\n"
    "        does with it, and why: 'S strings pressed with A above fret L',\n"
    "        'S strings pressed beside an open string', 'an open string with the\n"
    "        hand at fret L' (7 or higher), 'no string pressed'\n"
    "    Example: x 3 5 5 5 3  fingers 2 (barre at fret 3, barre at fret 5); stretch\n"
    "    3 frets (91.9 mm); 5 strings; filter keeps it\n"
    "    --allow-muted searches the same placements but lets any upper string stay\n"
    "    unplayed as long as every chord note sounds (x 3 x 0 1 0 for C E G): at each\n"
    "    placement the program's own fingerings come first, in its order, then the\n"
    "    new shapes; placements where only such shapes fit are listed too.\n"
    "    Two notes (C G, a power chord) list the shapes that sound both, the first\n"
    "    note in the bass, any upper string unplayed.\n"
    "    --capo C puts a capo on fret C (1 to 11): the frets printed are counted\n"
    "    from it, the notes given are the ones that sound, and shapes that would\n"
    "    reach past the neck's last fret are left out.\n"
    "    --rank lists the candidates of the best command instead, cheapest first,\n"
    "    one a line as best prints them (x 3 2 0 1 0  cost 3.0: open position, 3\n"
    "    fingers, root in the bass), without placement lines; with --filter without\n"
    "    the shapes the filter drops. --max-fret F goes with it.\n"
    "    --instrument I (with --rank) ranks the fingerings of another instrument\n"
    "    (ukulele, mandolin, banjo, ...), one fret a string from its highest-\n"
    "    numbered string; T then names its open notes, with octaves (G3,C4,E4,A4)\n"
    "    or without, or one of its tunings. The placement search is the guitar's.",
    {Cli::LibraryOptionHelp(),
     Cli::TuningOptionHelp(),
     {"--instrument", true, "with --rank: the instrument, as best takes it"},
     {"--filter", false, "leave out the fingerings that are hard to play"},
     {"--explain", false, "say after each fingering what makes it easy or hard"},
     {"--allow-muted", false, "also shapes that leave upper strings unplayed"},
     Cli::CapoOptionHelp(),
     {"--rank", false, "every candidate of best, cheapest first, with its cost"},
     {"--max-fret", true, "with --rank: press no fret above F (0 to 24, counted from the capo)"}},
    RunPositions,
    "lists every fingering of a chord, bass placement by placement",
});

} // namespace
