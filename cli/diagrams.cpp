// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli diagrams: the A key for a chord.
#include "logic/diagrams.h"
#include "book/readingname.h"
#include "book/symbol.h"
#include "cli/chordpro.h"
#include "cli/diagram_output.h"
#include "cli/music_args.h"
#include "cli/picture_output.h"
#include "logic/mutedsearch.h"
#include "logic/naming.h"
#include "logic/readings.h"
#include "logic/search.h"
#include "model/globals.h"

#include <iostream>
#include <vector>

namespace Cli {
namespace {

// The fingerings the A key writes, in its order: placement by placement from
// the first one, each placement's in their stored order.
std::vector<Logic::Fingering> ProgramFingerings() {
    std::vector<Logic::Fingering> all;
    Logic::ShowChordOnFretboard();
    if (Logic::poscount == 0) return all;
    const int firststring = Logic::bassstring, firstfret = Logic::bassfret;
    // As the A key, bounded so that a faulty walk cannot hang the tool.
    for (int visited = 0; visited <= Globals::kStrings * (Globals::kFrets + 1); ++visited) {
        for (int p = 1; p <= Logic::poscount; ++p) all.push_back(Logic::positions[p]);
        Logic::FindPositions(2);
        if (Logic::bassstring == firststring && Logic::bassfret == firstfret) break;
    }
    return all;
}

std::vector<Logic::Fingering> MutedFingerings() {
    std::vector<Logic::Fingering> all;
    for (const auto& p : Logic::FindPositionsWithMuted())
        all.insert(all.end(), p.positions.begin(), p.positions.end());
    return all;
}

// Every define is named after the symbol given, so that a song's [Bb] finds
// its Bb; chords given as notes take each fingering's first reading.
int WriteChordPro(const Args& args, const ChordArgs& chord, const Book::Spelling& spelling,
                  const std::vector<Logic::Fingering>& fingerings) {
    std::string text;
    const std::string symbol = chord.symbol ? Book::SymbolText(*chord.symbol, spelling) : "";
    for (const auto& f : fingerings)
        text += ChordProDefine(chord.symbol ? symbol : ChordProName(f, spelling), f) + "\n";
    if (auto path = args.Value("--output")) return WriteOutput(*path, text);
    std::cout << text << std::flush;
    return std::cout ? 0 : 1;
}

// The sheet's title for notes: how a chord book names the chord over its root.
std::string SheetTitle(NoteSet notes, int root, const Book::Spelling& spelling) {
    const auto readings = Book::SpelledReadings(notes, root, spelling);
    if (!readings.empty() && !readings.front().name.empty()) return Utf8(readings.front().name);
    return Utf8(Logic::ChordName(notes, root, 1));
}

int Run(const Args& args) {
    if (args.positional.empty())
        UsageError("diagrams needs a chord symbol or the notes of a chord");
    const ChordArgs chord = ChordOrUsageError(args.positional, true);
    const Book::Spelling spelling = SpellingOrUsageError(args, chord.written);
    RefusePictureOptionsWithoutSvg(args);
    if (WantsPicture(args) && args.Has("--chordpro"))
        UsageError("--svg and --chordpro are two different outputs: give one of them");
    BeginDiagramCommand(args, false);
    UseSpelling(spelling);
    Globals::chordset = chord.notes;
    Globals::root = chord.bass;
    Globals::filteron = args.Has("--filter");
    const bool muted = args.Has("--allow-muted");
    if (args.Has("--chordpro"))
        return WriteChordPro(args, chord, spelling,
                             muted ? MutedFingerings() : ProgramFingerings());
    if (WantsPicture(args)) {
        const auto fingerings = muted ? MutedFingerings() : ProgramFingerings();
        const std::string title = chord.symbol ? Book::SymbolText(*chord.symbol, spelling)
                                               : SheetTitle(chord.notes, chord.bass, spelling);
        const auto sheet = ChordSheetOrUsageError(args, fingerings, title, spelling);
        if (const int status = WritePicture(args, sheet); status != 0) return status;
        if (!args.Value("--output")) return 0;
    }
    if (muted) {
        // The D key on each shape in turn, as the A key does with its own.
        for (const auto& f : MutedFingerings()) {
            Globals::fret = f;
            Logic::AddChordDiagram();
        }
        return FinishDiagramCommand(args);
    }
    Logic::ShowChordOnFretboard();
    Logic::AddAllDiagrams();
    return FinishDiagramCommand(args);
}

std::vector<Option> Options() {
    auto options = DiagramOptions();
    options.insert(options.begin(),
                   {{"--filter", false, "leave out fingerings hard to play"},
                    {"--chordpro", false,
                     "print ChordPro {define: ...} lines instead of diagrams (UTF-8, also "
                     "with --output)"},
                    {"--allow-muted", false,
                     "also shapes that leave upper strings unplayed, after the program's own "
                     "at each placement"}});
    for (auto& o : SpellingOptions()) options.push_back(o);
    const auto picture = ChordPictureOptionsWithoutCapo();
    options.insert(options.end(), picture.begin(), picture.end());
    return options;
}

Registrar
    registrar({"diagrams",
               "diagrams [--filter] [--chordpro] [--allow-muted] [--library FILE] [--tuning T] "
               "[--output FILE] [--key K | --flats | --sharps] [--svg FILE [--labels L] "
               "[--left-handed]] NOTE... | SYMBOL",
               "      The Diagrams window after a clear and the A key: a diagram of every\n"
               "      fingering of the chord of the notes (the first note the root), bass\n"
               "      placement by placement, seven diagrams to a band. A chord with no\n"
               "      fingering leaves only the tuning header and two empty lines.\n"
               "      One chord SYMBOL (Bb, Cmaj7, Am7/G) stands for its notes, its bass the\n"
               "      root. Names are written as the notes or the symbol were (Bb, not A#),\n"
               "      else with sharps; --key K writes them as the key does, --flats and\n"
               "      --sharps one way.\n"
               "      --chordpro prints the same fingerings in the same order as ChordPro chord\n"
               "      definitions, one a line, for songbook programs:\n"
               "        {define: NAME base-fret B frets F6 F5 F4 F3 F2 F1}\n"
               "      NAME is the SYMBOL given, so that a song's chords find their defines\n"
               "      (diagrams --chordpro Bb defines Bb); for notes, the first reading of\n"
               "      the fingering that the readings command prints (C, C/G, A7). B is\n"
               "      the diagram's first fret and each F the fret of\n"
               "      a string from string 6 to string 1 counted from B (fret - B + 1), 0 for\n"
               "      open, x for not played. Example for C E G:\n"
               "        {define: C base-fret 1 frets x 3 2 0 1 0}\n"
               "      A chord with no fingering prints nothing.\n"
               "      --svg draws the same fingerings in the same order as a sheet of chord\n"
               "      boxes into FILE, six to a row, each titled with its name, as the\n"
               "      diagram command draws one. --output then also writes the text.\n",
               Options(), Run});

} // namespace
} // namespace Cli
