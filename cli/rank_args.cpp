// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/rank_args.h"

#include "cli/music_args.h"
#include "cli/printable.h"
#include "model/neck.h"
#include "model/notes.h"

#include <cctype>

namespace Cli {
namespace {

// A whole number from lowest to highest, or a usage error naming the option.
int NumberOrUsageError(const std::string& option, const std::string& text, int lowest,
                       int highest) {
    const int n = WholeNumber(text, 4).value_or(-1);
    if (n < 0 || n < lowest || n > highest)
        UsageError("bad " + option + " '" + text + "' (a whole number from " +
                   std::to_string(lowest) + " to " + std::to_string(highest) + ")");
    return n;
}

} // namespace

std::optional<int> WholeNumber(const std::string& text, std::size_t maxdigits) {
    if (text.empty() || text.size() > maxdigits) return std::nullopt;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    return std::stoi(text);
}

int CapoOption(const Args& args) {
    auto capo = args.Value("--capo");
    if (!capo) return 0;
    bool digits = !capo->empty() && capo->size() <= 2;
    for (char c : *capo) digits = digits && std::isdigit(static_cast<unsigned char>(c));
    if (!digits || std::stoi(*capo) > 11)
        UsageError("bad --capo " + Quoted(*capo) + " (a fret from 1 to 11, 0 for none)");
    return std::stoi(*capo);
}

std::array<int, 7> TuningWithCapo(const std::array<int, 7>& tuning, int capo) {
    std::array<int, 7> moved = tuning;
    for (int s = 1; s <= Neck::kStrings; ++s) moved[s] = Notes::Wrap12(tuning[s] + capo);
    return moved;
}

Book::ChordToRank ChordToRankOf(const ChordArgs& chord, const Args& args) {
    if (chord.notes.count() < 2)
        UsageError("a chord needs two different notes at least (or a chord symbol)");
    Book::ChordToRank rank = chord.symbol ? Book::ChordOfSymbol(*chord.symbol)
                                          : Book::ChordOfNotes(chord.notes, chord.root, chord.bass);
    const Book::Spelling spelling = SpellingOrUsageError(args, chord.written);
    if (!spelling.Neutral() || rank.bassname.empty())
        rank.bassname = Book::SpellNote(chord.bass, spelling).Text();
    return rank;
}

Book::RankOptions RankOptionsOf(const Args& args, const Instruments::Instrument& instrument) {
    Book::RankOptions options;
    options.instrument = instrument;
    options.capo = CapoOption(args);
    if (auto maxfret = args.Value("--max-fret"))
        options.maxfret = NumberOrUsageError("--max-fret", *maxfret, 0, Neck::kFrets);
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
