// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli diagrams: the A key for a chord.
#include "logic/diagrams.h"
#include "book/fingering/playability.h"
#include "book/fingering/ranking.h"
#include "book/symbols/readingname.h"
#include "book/symbols/symbol.h"
#include "cli/chordpro.h"
#include "cli/diagram_output.h"
#include "cli/instrument_args.h"
#include "cli/music_args.h"
#include "cli/picture_output.h"
#include "cli/program_state.h"
#include "cli/rank_args.h"
#include "logic/chordsearch.h"
#include "logic/naming.h"
#include "logic/readings.h"
#include "logic/search.h"
#include "model/globals.h"

#include <algorithm>
#include <iostream>
#include <vector>

namespace Cli {
namespace {

// The fingerings the A key writes, in its order: placement by placement from
// the first one, each placement's in their stored order; with muted the
// shapes with unplayed upper strings after them, and for two notes (a power
// chord) the shapes that sound both.
std::vector<Logic::Fingering> Fingerings(bool muted) {
    // No chord is passed in: the input comes from the program's state, so Run must have set the
    // tuning with its capo, the notes, the root and the filter before this is called.
    Logic::SearchInput input = Logic::WindowSearchInput();
    input.mutedupper = muted;
    input.twonotes = true;
    std::vector<Logic::Fingering> all;
    for (const auto& p : Logic::SearchChord(input))
        all.insert(all.end(), p.positions.begin(), p.positions.end());
    return all;
}

// Shapes that reach past the neck's last fret with the capo on are left out.
std::vector<Logic::Fingering> OnTheNeck(std::vector<Logic::Fingering> fingerings, int capo) {
    // Strings count from 1, so the entry at index 0 is skipped. Frets are counted from the capo,
    // which shortens the neck: with 24 frets and a capo on 3, a shape reaching 21 stays and one
    // reaching 22 goes. An unplayed string is -1 and cannot push a shape out.
    std::erase_if(fingerings, [capo](const Logic::Fingering& f) {
        return *std::max_element(f.begin() + 1, f.end()) > Neck::kFrets - capo;
    });
    return fingerings;
}

// Another instrument's fingerings: every one the ranking finds, the easiest first.
std::vector<Logic::Fingering> RankedFingerings(const Args& args, const ChordArgs& chord,
                                               const Instruments::Instrument& instrument) {
    // Only the frets of each result are kept, in the order the ranking gives them, so that callers
    // get the same plain list as from the guitar's search.
    std::vector<Logic::Fingering> all;
    for (const auto& f :
         Book::RankFingerings(ChordToRankOf(chord, args), RankOptionsOf(args, instrument)))
        all.push_back(f.frets);
    return all;
}

// The flush comes before the stream is tested because a failed write may show only once the buffer
// is emptied; the exit status is then 1. With --output the status is WriteOutput's.
int WriteText(const Args& args, const std::string& text) {
    if (auto path = args.Value("--output")) return WriteOutput(*path, text);
    std::cout << text << std::flush;
    return std::cout ? 0 : 1;
}

// Empty without a capo, so callers can put it in front of their text unconditionally.
std::string CapoLine(int capo) {
    return capo > 0 ? Book::CapoDirective(capo) + "\n" : std::string();
}

// The name of the chord given: its symbol as the spelling writes it, or the
// first reading of the notes given.
std::string ChordName(const ChordArgs& chord, const Book::Spelling& spelling,
                      const Logic::Fingering& frets, const Instruments::Instrument& sounding) {
    // Three sources in order: the symbol, the first reading of the notes, and, when that is
    // missing or has no name, the shape itself. The frets matter only to the last one, which is
    // why WriteBest can pass an empty shape when it has found none. That last name is read on the
    // instrument with the capo on, so it is the chord heard.
    if (chord.symbol) return Book::SymbolText(*chord.symbol, spelling);
    const auto readings = Book::SpelledReadings(chord.notes, chord.bass, spelling);
    if (!readings.empty() && !readings.front().name.empty()) return readings.front().name;
    return ChordProName(frets, sounding, spelling);
}

// Every define is named after the symbol given, so that a song's [Bb] finds
// its Bb; chords given as notes take each fingering's first reading.
int WriteChordPro(const Args& args, const ChordArgs& chord, const Book::Spelling& spelling,
                  const std::vector<Logic::Fingering>& fingerings,
                  const Instruments::Instrument& instrument, int capo) {
    // With no fingering the capo line is left out too, so the output is wholly empty rather than a
    // lone directive.
    std::string text = fingerings.empty() ? std::string() : CapoLine(capo);
    const std::string symbol = chord.symbol ? Book::SymbolText(*chord.symbol, spelling) : "";
    // Used for naming only. The define itself keeps the frets as counted from the capo: an open C
    // shape with a capo on 2 still reads x 3 2 0 1 0, while its name, when taken from the shape,
    // is D.
    const Instruments::Instrument sounding = Instruments::WithCapo(instrument, capo);
    for (const auto& f : fingerings)
        text += ChordProDefine(chord.symbol ? symbol : ChordProName(f, sounding, spelling), f,
                               DefineFingersOf(args), instrument.strings) +
                "\n";
    return WriteText(args, text);
}

// The D key on each shape in turn, as the A key does with its own.
int WriteDiagrams(const Args& args, const std::vector<Logic::Fingering>& fingerings) {
    // Each round overwrites Globals::fret and adds one diagram to the text that
    // BeginDiagramCommand cleared, so the order of the list is the order on the page. An empty
    // list adds nothing, and the text is still printed or saved.
    for (const auto& f : fingerings) {
        Globals::fret = Logic::SixStrings(f);
        Logic::AddChordDiagram();
    }
    return FinishDiagramCommand(args);
}

// The easiest fingering alone, as best ranks it; its define takes the name
// of the chord given.
int WriteBest(const Args& args, const ChordArgs& chord, const Book::Spelling& spelling,
              const Instruments::Instrument& instrument, int capo) {
    // The ranking gets the instrument without the capo, as the frets are counted from it; the capo
    // comes in only through the name, the picture and the {capo} line.
    const Book::RankOptions options = RankOptionsOf(args, instrument);
    const Instruments::Instrument sounding = Instruments::WithCapo(instrument, capo);
    const auto best = Book::BestFingerings(ChordToRankOf(chord, args), options, 1);
    // Checked before anything is written, so a chord with no playable fingering leaves no picture
    // or text behind, and best.front() below has an element to refer to.
    if (best.empty()) {
        Error("no playable fingering of " + ChordName(chord, spelling, {}, sounding));
        return 1;
    }
    // A reference into best, which therefore has to stay alive and unchanged until the function
    // returns.
    const Logic::Fingering& frets = best.front().frets;
    const std::string name = ChordName(chord, spelling, frets, sounding);
    if (WantsPicture(args)) {
        // The name is handed over so that the box carries the chord as it was given, not a reading
        // of the shape that may differ from it.
        const auto box =
            FingeringDiagramsOrUsageError(args, {frets}, instrument, capo, spelling, name);
        if (const int status = WritePicture(args, Book::ChordDiagramSvg(box.front())); status != 0)
            return status;
        // With --output the function goes on to the text. Run refuses --svg together with
        // --chordpro, so what follows a picture is the text diagram.
        if (!args.Value("--output")) return 0;
    }
    if (args.Has("--chordpro"))
        return WriteText(
            args, CapoLine(capo) +
                      ChordProDefine(name, frets, DefineFingersOf(args), instrument.strings) +
                      "\n");
    return WriteDiagrams(args, {frets});
}

// The shapes as a sheet of them shows them: the playable ones first, the
// easiest first as best ranks them, then the rest in their order, so that a
// sheet does not open with a shape no hand holds (x x x 0 12 10).
std::vector<Logic::Fingering> PlayableFirst(const Args& args, const ChordArgs& chord,
                                            const Instruments::Instrument& instrument,
                                            const Instruments::Instrument& sounding,
                                            std::vector<Logic::Fingering> shapes) {
    // A chord of fewer than two notes is not ranked, and its shapes keep the order they came in.
    if (chord.notes.count() < 2) return shapes;
    const Book::ChordToRank rank = ChordToRankOf(chord, args);
    std::vector<std::pair<std::optional<double>, Logic::Fingering>> costed;
    // Each shape is paired with its cost, and a shape without one counts as not playable. The hand
    // is worked out on the instrument as the frets are counted, while the cost is given the
    // instrument as it sounds with the capo.
    for (const auto& f : shapes)
        costed.emplace_back(Book::FingeringCost(f, rank, sounding, Book::HandOn(f, instrument)), f);
    // Shapes with a cost come before those without, then the lower cost first. Two shapes without
    // a cost compare as equal, and the stable sort keeps them in their search order: costs 5,
    // none, 2, none come out as 2, 5, none, none. Comparing the bare costs would read an empty
    // optional.
    std::stable_sort(costed.begin(), costed.end(), [](const auto& a, const auto& b) {
        if (a.first.has_value() != b.first.has_value()) return a.first.has_value();
        return a.first && *a.first < *b.first;
    });
    shapes.clear();
    for (const auto& c : costed) shapes.push_back(c.second);
    return shapes;
}

// Checks what it can from the arguments alone, then resets the program's state, fills in the
// globals the search reads, and picks one of the outputs: the best fingering, ChordPro, a sheet of
// boxes or the text. The first one that applies returns, except that a picture goes on to the text
// when --output is given.
int Run(const Args& args) {
    if (args.positional.empty())
        UsageError("diagrams needs a chord symbol or the notes of a chord");
    const ChordArgs chord = ChordOrUsageError(args.positional, true);
    // The chord is read first because the way it was written is the spelling to fall back on: Bb
    // stays Bb unless an option says otherwise.
    const Book::Spelling spelling = SpellingOrUsageError(args, chord.written);
    RefusePictureOptionsWithoutSvg(args);
    if (WantsPicture(args) && args.Has("--chordpro"))
        UsageError("--svg and --chordpro are two different outputs: give one of them");
    // This resets the state and sets the program's tuning, so the assignments to Globals further
    // down have to come after it or they would be lost.
    const Instruments::Instrument instrument = BeginDiagramCommand(args, false);
    const bool guitar = instrument.IsSixStringGuitar();
    if (!(args.Has("--chordpro") || WantsPicture(args)) || args.Value("--output"))
        RequireGuitarFor(instrument, "the Diagrams text", "give --chordpro or --svg FILE");
    if (!guitar && args.Has("--allow-muted"))
        UsageError("--allow-muted widens the guitar's search; another instrument's already "
                   "leaves strings unplayed");
    UseSpelling(spelling);
    const int capo = CapoOption(args);
    const Instruments::Instrument sounding = Instruments::WithCapo(instrument, capo);
    // Raises the tuning that BeginDiagramCommand has just set, so it must run once only. The notes
    // given are those that sound, and on the raised tuning the search finds frets counted from the
    // capo: with a capo on 2, string 6 of the standard tuning is F# when open, and G is its fret
    // 1.
    Globals::tuning = TuningWithCapo(Globals::tuning, capo);
    Globals::chordset = chord.notes;
    Globals::root = chord.bass;
    Globals::filteron = args.Has("--filter");
    // Leaves before the list of all fingerings is built, since WriteBest does its own ranking.
    if (args.Has("--best")) return WriteBest(args, chord, spelling, instrument, capo);
    const bool muted = args.Has("--allow-muted");
    const bool twonotes = chord.notes.count() == 2;
    // A lambda, so that the search runs only in a branch that needs its list; the plain text at
    // the end works without it. The guitar is searched placement by placement, and any other
    // instrument takes the ranking's list.
    auto fingerings = [&] {
        if (!guitar) return RankedFingerings(args, chord, instrument);
        return OnTheNeck(Fingerings(muted), capo);
    };
    if (args.Has("--chordpro"))
        return WriteChordPro(args, chord, spelling, fingerings(), instrument, capo);
    if (WantsPicture(args)) {
        // Only the sheet is reordered; the ChordPro and text outputs keep the order of the search.
        // The title may be read from the first shape, so the sorting has to come before it.
        const auto shapes = PlayableFirst(args, chord, instrument, sounding, fingerings());
        const std::string title = ChordName(
            chord, spelling, shapes.empty() ? Logic::Fingering{} : shapes.front(), sounding);
        const auto sheet = Book::ChordSheetSvg(
            FingeringDiagramsOrUsageError(args, shapes, instrument, capo, spelling), title);
        if (const int status = WritePicture(args, sheet); status != 0) return status;
        if (!args.Value("--output")) return 0;
    }
    // Shapes with muted upper strings, two-note chords and a capo need the list made here, with
    // its own search settings and its cut at the end of the neck, so each shape is written one at
    // a time. Without them the two calls below do the whole job from the program's state, the
    // chord shown on the fretboard first and its diagrams added after.
    if (muted || twonotes || capo > 0) return WriteDiagrams(args, fingerings());
    Logic::ShowChordOnFretboard();
    Logic::AddAllDiagrams();
    return FinishDiagramCommand(args);
}

std::vector<Option> Options() {
    auto options = DiagramOptions();
    // Put in front of the shared options so that --help lists this command's own ones first.
    options.insert(options.begin(),
                   {{"--filter", false, "leave out fingerings hard to play"},
                    {"--chordpro", false,
                     "print ChordPro {define: ...} lines instead of diagrams (UTF-8, also "
                     "with --output)"},
                    NoFingersOption(),
                    {"--allow-muted", false,
                     "also shapes that leave upper strings unplayed, after the program's own "
                     "at each placement"},
                    {"--best", false, "only the easiest fingering, as the best command ranks it"},
                    CapoOptionHelp(),
                    {"--max-fret", true,
                     "with --best: press no fret above F (0 to 24, counted from the capo)"}});
    for (auto& o : SpellingOptions()) options.push_back(o);
    for (auto& o : ChordPictureOptions()) options.push_back(o);
    return options;
}

// Built during static initialisation, so Options() runs before main; what it calls must not depend
// on another source file's globals being ready.
Registrar registrar(
    {"diagrams",
     "diagrams [--filter] [--chordpro [--no-fingers]] [--allow-muted] [--best [--max-fret F]]\n"
     "           [--capo C] [--library FILE] [--tuning T] [--output FILE]\n"
     "           [--key K | --flats | --sharps] [--svg FILE [--labels L] [--left-handed]]\n"
     "           [--instrument I] NOTE... | SYMBOL",
     "      Writes a text diagram of every fingering of the chord of the notes (the\n"
     "      first note the root), bass placement by placement, seven diagrams to a\n"
     "      band (the Diagrams window after a clear and the A key). A chord with no\n"
     "      fingering leaves only the tuning header and two empty lines.\n"
     "      One chord SYMBOL (Bb, Cmaj7, Am7/G) stands for its notes, its bass the\n"
     "      root. Names are written as the notes or the symbol were (Bb, not A#),\n"
     "      else with sharps; --key K writes them as the key does, --flats and\n"
     "      --sharps one way.\n"
     "      --chordpro prints the same fingerings in the same order as ChordPro chord\n"
     "      definitions, one a line, for songbook programs:\n"
     "        {define: NAME base-fret B frets F6 F5 F4 F3 F2 F1 fingers G6 ... G1}\n"
     "      NAME is the SYMBOL given, so that a song's chords find their defines\n"
     "      (diagrams --chordpro Bb defines Bb); for notes, the first reading of\n"
     "      the fingering that the readings command prints (C, C/G, A7). B is\n"
     "      the diagram's first fret and each F the fret of\n"
     "      a string from string 6 to string 1 counted from B (fret - B + 1), 0 for\n"
     "      open, x for not played; each G the finger of that string (1 index to\n"
     "      4 little, 0 open, x not played), left out for a shape no hand holds\n"
     "      and, with --no-fingers, always. Example for C E G:\n"
     "        {define: C base-fret 1 frets x 3 2 0 1 0 fingers x 3 2 0 1 0}\n"
     "      A chord with no fingering prints nothing.\n"
     "      Two notes (C G, a power chord) give the shapes that sound both.\n"
     "      --best writes only the easiest fingering of the chord, as the best\n"
     "      command ranks it; with --chordpro its one define is named as the\n"
     "      readings command reads the notes given (C for C E G, C5 for C G):\n"
     "        {define: C base-fret 1 frets x 3 2 0 1 0 fingers x 3 2 0 1 0}\n"
     "      A chord with no playable fingering then prints nothing and exits 1.\n"
     "      --capo C puts a capo on fret C (1 to 11): the frets are counted from\n"
     "      it, the notes given are the ones that sound (unlike song, whose chords\n"
     "      are the shapes played), and the ChordPro output starts with the line\n"
     "      {capo: C}.\n"
     "      --svg draws the same fingerings in the same order as a sheet of chord\n"
     "      boxes into FILE, six to a row, each titled with its name, as the\n"
     "      diagram command draws one (with --best the one box, named as the\n"
     "      chord given). --output then also writes the text.\n"
     "      --instrument I gives another instrument's fingerings (with --chordpro or\n"
     "      --svg): every one the best command ranks, the easiest first, each\n"
     "      define with one fret a string from its highest-numbered string\n"
     "      (diagrams --instrument ukulele --best --chordpro C gives\n"
     "      {define: C base-fret 1 frets 0 0 0 3}). --filter and --allow-muted\n"
     "      are the guitar's.\n",
     Options(), Run, "draws every fingering of a chord: text, ChordPro or SVG (the A key)"});

} // namespace
} // namespace Cli
