// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli diagrams: the A key for a chord.
#include "logic/diagrams.h"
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

int WriteChordPro(const Args& args, const std::vector<Logic::Fingering>& fingerings) {
    std::string text;
    for (const auto& f : fingerings) text += ChordProDefine(ChordProName(f), f) + "\n";
    if (auto path = args.Value("--output")) return WriteOutput(*path, text);
    std::cout << text << std::flush;
    return std::cout ? 0 : 1;
}

// The sheet's title: how a chord book names the chord over its root.
std::string SheetTitle(NoteSet notes, int root) {
    const auto readings = Logic::ChordReadings(notes, root);
    if (!readings.empty() && !readings.front().name.empty()) return Utf8(readings.front().name);
    return Utf8(Logic::ChordName(notes, root, 1));
}

int Run(const Args& args) {
    if (args.positional.empty()) UsageError("diagrams needs the notes of a chord");
    int first = 0;
    NoteSet notes = NotesOrUsageError(args.positional, first, true);
    RefusePictureOptionsWithoutSvg(args);
    if (WantsPicture(args) && args.Has("--chordpro"))
        UsageError("--svg and --chordpro are two different outputs: give one of them");
    BeginDiagramCommand(args, false);
    Globals::chordset = notes;
    Globals::root = first;
    Globals::filteron = args.Has("--filter");
    const bool muted = args.Has("--allow-muted");
    if (args.Has("--chordpro"))
        return WriteChordPro(args, muted ? MutedFingerings() : ProgramFingerings());
    if (WantsPicture(args)) {
        const auto sheet = ChordSheetOrUsageError(
            args, muted ? MutedFingerings() : ProgramFingerings(), SheetTitle(notes, first));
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
    const auto picture = ChordPictureOptionsWithoutCapo();
    options.insert(options.end(), picture.begin(), picture.end());
    return options;
}

Registrar
    registrar({"diagrams",
               "diagrams [--filter] [--chordpro] [--allow-muted] [--library FILE] [--tuning T] "
               "[--output FILE] [--svg FILE [--labels L] [--left-handed]] NOTE...",
               "      The Diagrams window after a clear and the A key: a diagram of every\n"
               "      fingering of the chord of the notes (the first note the root), bass\n"
               "      placement by placement, seven diagrams to a band. A chord with no\n"
               "      fingering leaves only the tuning header and two empty lines.\n"
               "      --chordpro prints the same fingerings in the same order as ChordPro chord\n"
               "      definitions, one a line, for songbook programs:\n"
               "        {define: NAME base-fret B frets F6 F5 F4 F3 F2 F1}\n"
               "      NAME is the first reading of the fingering that the readings command\n"
               "      prints (C, C/G, A7), B the diagram's first fret and each F the fret of\n"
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
