// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/rank_args.h"

#include "cli/music_args.h"
#include "cli/printable.h"
#include "model/neck.h"
#include "model/notes.h"

#include <cctype>

namespace Cli {

// Turns command-line words into the values the fingering ranking works on, and a ranked result
// back into a line of text. The chord and the options are built apart: the capo travels in the
// options, while TuningWithCapo is for callers that need the raised notes themselves. Bad input
// ends in a usage error, so callers get checked values.
int CapoOption(const Args& args) {
    auto capo = args.Value("--capo");
    if (!capo) return 0;
    const auto fret = ReadWholeNumber(*capo);
    // The range is tested on the number as read, before the cast narrows it to int.
    if (!fret || *fret < 0 || *fret > 11)
        UsageError("bad --capo " + Quoted(*capo) + " (a fret from 1 to 11, 0 for none)");
    return static_cast<int>(*fret);
}

std::array<int, 7> TuningWithCapo(const std::array<int, 7>& tuning, int capo) {
    std::array<int, 7> moved = tuning;
    // With capo 2 each open note rises two semitones, wrapped within the octave; entry 0 is no
    // string and is copied as it is.
    for (int s = 1; s <= Neck::kStrings; ++s) moved[s] = Notes::Wrap12(tuning[s] + capo);
    return moved;
}

Book::ChordToRank ChordToRankOf(const ChordArgs& chord, const Args& args) {
    if (chord.notes.count() < 2)
        UsageError("a chord needs two different notes at least (or a chord symbol)");
    Book::ChordToRank rank = chord.symbol ? Book::ChordOfSymbol(*chord.symbol)
                                          : Book::ChordOfNotes(chord.notes, chord.root, chord.bass);
    const Book::Spelling spelling = SpellingOrUsageError(args, chord.written);
    // A bass name the symbol or notes brought along survives only a neutral spelling; an empty one
    // is filled in either way.
    if (!spelling.Neutral() || rank.bassname.empty())
        rank.bassname = Book::SpellNote(chord.bass, spelling).Text();
    return rank;
}

Book::RankOptions RankOptionsOf(const Args& args, const Instruments::Instrument& instrument) {
    Book::RankOptions options;
    options.instrument = instrument;
    options.capo = CapoOption(args);
    if (auto maxfret = args.Value("--max-fret"))
        options.maxfret = WholeNumberOrUsageError("--max-fret", *maxfret, 0, Neck::kFrets);
    return options;
}

std::string RankedLine(const Book::RankedFingering& f, int strings) {
    return Book::FretsText(f.frets, strings) + "  " + Book::CostText(f);
}

Option CapoOptionHelp() {
    return {"--capo", true,
            "a capo on fret C (a fret from 1 to 11, 0 for none): frets are counted from it, and "
            "the chord "
            "named is the one that sounds"};
}

} // namespace Cli
