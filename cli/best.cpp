// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli best: the easiest fingerings of a chord, best first.
#include "book/fingering/ranking.h"
#include "book/symbols/symbol.h"
#include "cli/command.h"
#include "cli/instrument_args.h"
#include "cli/music_args.h"
#include "cli/picture_output.h"
#include "cli/program_state.h"
#include "cli/rank_args.h"
#include "cli/standard_streams.h"

#include <algorithm>
#include <iostream>

namespace Cli {
namespace {

// The best fingerings of one chord as boxes, each named as the chord was
// asked for.
std::vector<Book::ChordDiagram> BestDiagrams(const Args& args, const ChordArgs& given,
                                             const Instruments::Instrument& instrument,
                                             const std::vector<Book::RankedFingering>& best,
                                             std::string& name) {
    // The spelling is settled from the options and the chord as written, and put into force before
    // the diagrams are built, since the same value also names them.
    const Book::Spelling spelling = SpellingOrUsageError(args, given.written);
    UseSpelling(spelling);
    const int capo = CapoOption(args);
    std::vector<Logic::Fingering> fingerings;
    // Keeps the order of best, the easiest first, and drops the costs, as the diagram builder
    // takes frets alone.
    for (const auto& f : best) fingerings.push_back(f.frets);
    auto diagrams = FingeringDiagramsOrUsageError(args, fingerings, instrument, capo, spelling);
    // Notes given without a symbol have no name of their own, so the first diagram lends its name
    // to the whole chord. front() needs at least one diagram; Chord returns early when best is
    // empty.
    name = given.symbol ? Book::SymbolText(*given.symbol, spelling) : diagrams.front().name;
    // Overwrites whatever name each fingering got by itself, so that one chord is not shown under
    // several names.
    for (auto& d : diagrams) d.name = name;
    return diagrams;
}

// What best writes for the chords asked for: a block of lines each, headed
// by the chord's name when there are several, or their pictures.
class BestWriter {
  public:
    // args is kept by reference, so it must outlive the writer. Members are initialised in the
    // order they are declared, not in the order written here: instrument must stay declared before
    // options, which is worked out from it.
    BestWriter(const Args& args, std::size_t count, bool headed)
        : args(args), count(count), headed(headed), instrument(InstrumentOrUsageError(args)),
          options(RankOptionsOf(args, instrument)) {}

    // The chord of words (a symbol, or notes), written as text; a chord that
    // cannot be read is a usage error on the command line, a reported line
    // (where gives its number) on standard input.
    void Chord(const std::vector<std::string>& words, const std::string& text,
               const std::string& where = {}) {
        std::string why;
        auto given = ChordOf(words, false, why);
        // Counts different notes, so a note given twice counts once: C C is refused here even
        // though both words were read. The message replaces whatever ChordOf left in why.
        if (given && given->notes.count() < 2)
            why = "a chord needs two different notes at least (or a chord symbol)";
        if (!given || given->notes.count() < 2) {
            // UsageError does not return, so the lines below serve standard input alone, where one
            // bad line must not stop the others.
            if (where.empty()) UsageError(why);
            Error(where + why);
            // max keeps the worst result whatever the order of the chords: an unplayable chord (1)
            // that follows an unreadable line (2) leaves the status at 2.
            status = std::max(status, 2);
            return;
        }
        const auto best = Book::BestFingerings(ChordToRankOf(*given, args), options, count);
        // A chord that was read but has no fingering is reported and skipped, here also for
        // command-line chords. Without headings text is empty, hence the wording "that chord".
        if (best.empty()) {
            Error("no playable fingering of " + (headed ? text : std::string("that chord")));
            status = std::max(status, 1);
            return;
        }
        // Pictures are gathered, not written, because Finish must know how many sections and boxes
        // there are before it can choose between a single box and a sheet.
        if (WantsPicture(args)) {
            Book::ChordSheetSection section;
            section.diagrams = BestDiagrams(args, *given, instrument, best, section.title);
            sections.push_back(std::move(section));
            return;
        }
        // blocks is tested before it is raised: the first block sees 0 and gets no blank line, the
        // second sees 1 and does.
        if (headed) out += (blocks++ > 0 ? "\n" : "") + text + ":\n";
        for (const auto& f : best) out += RankedLine(f, instrument.strings) + "\n";
        // The shift binds tighter than the comparison, so the limit is 65536 bytes. It keeps long
        // input from piling up in memory without flushing after each chord.
        if (out.size() > 1 << 16) Flush();
    }

    // To be called once, after the last chord: it writes the collected pictures and the text still
    // waiting in out, and gives the exit status.
    int Finish() {
        // When no chord gave a fingering there is nothing to draw, and the picture is not written
        // at all.
        if (WantsPicture(args) && !sections.empty()) {
            const auto& only = sections.front().diagrams;
            // One chord with one fingering becomes a plain box. One chord with -n 3 can give one
            // section of three boxes, which makes it a sheet, as do two chords of one box each.
            const std::string svg = sections.size() == 1 && only.size() == 1
                                        ? Book::ChordDiagramSvg(only.front())
                                        : Book::ChordSheetSvg(sections);
            if (WritePicture(args, svg) != 0) status = std::max(status, 1);
        }
        Flush();
        // Checked after the flush, since a failed write may not show in the stream's state until
        // the buffer is pushed out.
        if (!std::cout) status = std::max(status, 1);
        return status;
    }

  private:
    void Flush() {
        std::cout << out << std::flush;
        out.clear();
    }

    const Args& args;
    // The largest number of fingerings wanted for each chord; fewer may be found.
    std::size_t count;
    bool headed;
    Instruments::Instrument instrument;
    Book::RankOptions options;
    // Text not yet written; Flush empties it.
    std::string out;
    int blocks = 0;
    std::vector<Book::ChordSheetSection> sections;
    // The exit status so far: 0 for success, 1 for an unplayable chord or failed output, 2 for a
    // line that cannot be read. It never goes down.
    int status = 0;
};

// Splits at runs of blanks and tabs. For "  C  E" the first pass skips to 2 and takes "C", the
// second skips to 5 and takes "E".
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t p = 0;
    while (p < line.size()) {
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
        const std::size_t start = p;
        while (p < line.size() && line[p] != ' ' && line[p] != '\t') ++p;
        // Trailing blanks leave p equal to start at the end of the line, which must not add an
        // empty word.
        if (p > start) words.emplace_back(line.substr(start, p - start));
    }
    return words;
}

// Checks the options, then feeds BestWriter from standard input, from separate words or from one
// chord, and lets Finish decide the status unless reading the input failed.
int Run(const Args& args) {
    ResetProgramState();
    std::size_t count = 1;
    if (auto n = args.Value("-n"))
        count = static_cast<std::size_t>(WholeNumberOrUsageError("-n", *n, 1, 999999));
    RefusePictureOptionsWithoutSvg(args);
    // The result is not needed here; the call makes a bad spelling option fail before any chord is
    // read, also when no picture is drawn.
    SpellingOrUsageError(args);
    const auto& words = args.positional;
    // Notes alone (C E G) are one chord, unless --each says every word is one.
    const bool several = words.size() > 1 && (args.Has("--each") || !AllNotes(words));
    BestWriter writer(args, count, words.empty() || several);
    if (words.empty()) {
        const auto toolong = ForEachInputLine([&](std::string_view line, int number) {
            const auto chord = Words(line);
            // A blank line is neither a chord nor an error.
            if (chord.empty()) return;
            std::string text;
            // Joins the words with single blanks, so "C   E G" is headed "C E G:".
            for (const auto& w : chord) text += (text.empty() ? "" : " ") + w;
            // The non-empty last argument is what makes Chord report a bad line and go on instead
            // of ending the command.
            writer.Chord(chord, text, "line " + std::to_string(number) + ": ");
        });
        // The chords read before the long line are still written. The status is 1 whatever Finish
        // returns.
        if (toolong) {
            writer.Finish();
            Error(LineTooLong(*toolong));
            return 1;
        }
        // A read error can look like the end of the input, so it is asked for once the loop has
        // ended.
        if (auto why = InputError()) {
            Error("cannot read standard input: " + *why);
            writer.Finish();
            return 1;
        }
    } else if (several) {
        // Each word is a chord and its own heading. With no line number given, a word that cannot
        // be read is a usage error.
        for (const auto& w : words) writer.Chord({w}, w);
    } else {
        writer.Chord(words, "");
    }
    return writer.Finish();
}

// Called while the Registrar below is being constructed, before main runs, so it should not depend
// on globals that other source files set up dynamically.
std::vector<Option> Options() {
    std::vector<Option> options{{"-n", true, "how many fingerings to print (default 1)"}};
    for (auto& o : InstrumentOptions()) options.push_back(o);
    options.insert(
        options.end(),
        {CapoOptionHelp(),
         {"--max-fret", true, "press no fret above F (0 to 24, counted from the capo)"},
         {"--each", false, "every argument is a chord of its own, also note names (best C F G)"}});
    for (auto& o : SpellingOptions()) options.push_back(o);
    for (auto& o : ChordPictureOptions()) options.push_back(o);
    return options;
}

const Registrar registrar({
    "best",
    "best [-n N] [--instrument I] [--tuning T] [--capo C] [--max-fret F]\n"
    "         [--key K | --flats | --sharps] [--each] [--svg FILE [--labels L] [--left-handed]]\n"
    "         [CHORD...]",
    "    Prints the N easiest fingerings of a chord (default 1), the easiest first,\n"
    "    one a line: the frets from string 6 to string 1 as positions prints them\n"
    "    (x = not played), two blanks, the cost and its main reasons:\n"
    "      x 3 2 0 1 0  cost 3.0: open position, 3 fingers, root in the bass\n"
    "    --instrument I ranks the fingerings of another instrument, one fret a\n"
    "    string from its highest-numbered string to string 1 (best --instrument\n"
    "    ukulele C prints 0 0 0 3); see INSTRUMENTS in sorvanto-cli --help.\n"
    "    CHORD is one chord symbol (C, Am7, F#m7b5, C5, D/F#) or the notes of the\n"
    "    chord, the first being the root in the bass. A slash chord keeps its bass;\n"
    "    otherwise the root is wanted in the bass, another chord note costing more.\n"
    "    Several chord symbols (best C G Am F) give a block each, in their order,\n"
    "    headed by the chord as written and a colon (\"Am:\"), a blank line between\n"
    "    blocks; words that are all note names (C E G) are the notes of one chord\n"
    "    unless --each makes each a chord of its own. Without CHORD, reads one\n"
    "    chord a line from standard input (a symbol, or notes separated by blanks)\n"
    "    and writes a headed block for each; a line that cannot be read is\n"
    "    reported with its number, the others are still written, and the exit\n"
    "    status is then 2.\n"
    "    --key K, --flats and --sharps spell the bass in the reasons (Bb in the bass).\n"
    "    The cost counts each finger (a barre as one, plus the effort of laying\n"
    "    it), the stretch beyond three frets at the nut, the height on the neck,\n"
    "    unplayed strings inside or above the shape, thin sound, open strings far\n"
    "    from the hand, notes left out (the fifth costs a little, the third or\n"
    "    seventh much more) and what chord books avoid: a barre among open\n"
    "    strings, neighbouring fingers spread apart, a slash chord's added bass\n"
    "    doubled, a power chord off the bass strings. The weights are fitted to\n"
    "    two hand-made chord books and a teacher's table of sixty shapes (see\n"
    "    the manual page). The hand is\n"
    "    the one a teacher writes: no finger passes under another, a barre lies\n"
    "    under finger 1 (or finger 3 for the A shape) and never over an open\n"
    "    string; shapes no four-finger hand holds are never offered. The\n"
    "    candidates are the program's fingerings, the shapes with unplayed upper\n"
    "    strings, the voicings without the notes chord books leave out and, for\n"
    "    two notes such as C G, power-chord shapes. A lower-case root is the\n"
    "    chord (am is Am).\n"
    "    With --capo the frets are counted from the capo and the chord named is\n"
    "    the one that sounds (--capo 2 D gives the C shape; a song's chords are\n"
    "    the shapes instead, see song). A chord with no playable fingering prints\n"
    "    nothing and makes the exit status 1.\n"
    "    The first six words of a line are the fingering diagram and strum take:\n"
    "      sorvanto-cli best G | cut -d' ' -f1-6 | xargs sorvanto-cli diagram\n"
    "    --svg draws the fingerings instead of listing them, into FILE: one chord\n"
    "    box, or with -n or several chords a sheet of them, a section for each\n"
    "    chord under its name, the easiest first, as the diagram command draws a box.",
    Options(),
    Run,
    "prints the easiest fingerings of chords, best first, with costs",
});

} // namespace
} // namespace Cli
