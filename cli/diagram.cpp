// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli diagram: the D key in chord mode for one fingering, or its picture.
#include "book/pictures/chorddiagram.h"
#include "cli/diagram_output.h"
#include "cli/instrument_args.h"
#include "cli/music_args.h"
#include "cli/picture_output.h"
#include "cli/program_state.h"
#include "cli/rank_args.h"
#include "logic/diagrams.h"
#include "model/globals.h"

#include <vector>

namespace Cli {
namespace {

// Turns one fingering from the command line into the text diagram, a chord box in a file, or both.
// The options are checked first, then BeginDiagramCommand clears the program's state and returns
// the instrument, and only then is the fingering read for that instrument's strings. The picture
// is drawn straight from the fingering, while the text goes through Globals::fret, where
// AddChordDiagram picks it up and FinishDiagramCommand prints or saves the result. The registrar
// at the end ties this function and its options to the command's name.
int Run(const Args& args) {
    const std::string text = FingeringTextOrUsageError(
        args.positional, "diagram needs one fingering, such as x32010 or x 3 2 0 1 0");
    // The instrument is not known yet, so without --instrument the text is only tried as six
    // strings and the result dropped. A mistyped fingering then ends the command before any state
    // is touched.
    if (!args.Value("--instrument")) FingeringOrUsageError(text);
    RefusePictureOptionsWithoutSvg(args);
    if (!WantsPicture(args) && args.Value("--capo"))
        UsageError("--capo is for the picture: give --svg FILE too");
    const Book::Spelling spelling = SpellingOrUsageError(args);
    const int capo = CapoOption(args);
    const Instruments::Instrument instrument = BeginDiagramCommand(args, false);
    const Logic::Fingering frets = FingeringOrUsageError(text, instrument);
    // The text diagram has six strings, so it needs the guitar whenever text is written: with no
    // --svg, or with --output beside it. A ukulele with --svg alone passes.
    if (!WantsPicture(args) || args.Value("--output"))
        RequireGuitarFor(instrument, "the Diagrams text", "give --svg FILE");
    UseSpelling(spelling);
    if (WantsPicture(args)) {
        const auto box = FingeringDiagramsOrUsageError(args, {frets}, instrument, capo, spelling);
        // A picture that cannot be written ends the command here, so --output is not written after
        // a failure.
        if (const int status = WritePicture(args, Book::ChordDiagramSvg(box.front())); status != 0)
            return status;
        if (!args.Value("--output")) return 0;
    }
    // AddChordDiagram takes no argument, so the shape must be in Globals::fret before the call.
    Globals::fret = Logic::SixStrings(frets);
    Logic::AddChordDiagram();
    return FinishDiagramCommand(args);
}

std::vector<Option> Options() {
    auto options = DiagramOptions();
    for (auto& o : ChordPictureOptions()) options.push_back(o);
    options.push_back(CapoOptionHelp());
    for (auto& o : SpellingOptions()) options.push_back(o);
    return options;
}

Registrar registrar(
    {"diagram",
     "diagram [--library FILE] [--tuning T] [--output FILE] [--key K | --flats | --sharps]\n"
     "         [--svg FILE [--labels L] [--left-handed] [--capo C] [--instrument I]] FINGERING",
     "      Writes the text diagram of FINGERING, titled with its chord name, below\n"
     "      the tuning header (the Diagrams window after a clear and the D key in\n"
     "      chord mode), or draws it as a chord box. FINGERING is six\n"
     "      values from string 6 to string 1, each x (not played) or a fret 0 to\n"
     "      24: six characters (x32010), comma-separated (x,3,5,5,5,3) or\n"
     "      blank-separated, as one argument or six (\"x 3 5 5 5 3\" or x 3 5 5 5 3,\n"
     "      as positions and best print them). The names keep the program's\n"
     "      sharps; --key K writes them as the key does, --flats and --sharps\n"
     "      one way.\n"
     "      --svg draws it instead as a chord box into FILE: the chord name above,\n"
     "      x and o over strings not played and open, a dot on each pressed string\n"
     "      with its finger, one bar for a barre, the nut or the first fret (5fr),\n"
     "      the tuning under the strings when it is not the standard one. With\n"
     "      --capo the fingering is counted from the capo, which is drawn, and the\n"
     "      name is the chord that sounds. --output then also writes the text.\n"
     "      --instrument I draws the box of another instrument (with --svg): as many\n"
     "      strings as it has, FINGERING one value a string from its highest-\n"
     "      numbered string (diagram --instrument ukulele --svg c.svg 0003); a\n"
     "      fingering of another number of strings is a usage error naming it.\n",
     Options(), Run, "draws one fingering as text or an SVG box (the D key in chord mode)"});

} // namespace
} // namespace Cli
