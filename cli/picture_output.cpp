// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/picture_output.h"
#include "cli/program_state.h"

#include "cli/chordpro.h"
#include "cli/diagram_output.h"
#include "cli/music_args.h"
#include "cli/printable.h"
#include "cli/rank_args.h"

#include <algorithm>

namespace Cli {
namespace {

// Turns fingerings into chord diagrams and hands finished SVG text to the output writer. The --svg
// option governs it all: its presence asks for a picture, its value says where the picture goes,
// and the other picture options are refused without it. FingeringDiagramsOrUsageError builds one
// common view from the options, then gives each fingering a copy with its own root. The dots take
// their note names from NoteNames(), so the run's spelling has to be set before the diagrams are
// built.
Book::FingeringView ViewOrUsageError(const Args& args, const Instruments::Instrument& instrument,
                                     int capo) {
    Book::FingeringView view;
    if (auto text = args.Value("--labels")) {
        auto labels = Book::ReadDotLabels(*text);
        // Without --labels the view keeps its default. The dereference below relies on UsageError
        // not returning.
        if (!labels)
            UsageError("bad labels " + Quoted(*text) + " (fingers, notes, intervals or none)");
        view.labels = *labels;
    }
    view.capo = capo;
    view.lefthanded = args.Has("--left-handed");
    view.instrument = instrument;
    view.notenames = NoteNames();
    return view;
}

} // namespace

std::vector<Option> ChordPictureOptions() {
    return {
        {"--svg", true,
         "draw the chord diagrams as an SVG picture into FILE (- for standard output)"},
        {"--labels", true,
         "what the dots of the picture show: fingers (default), notes, intervals or none"},
        {"--left-handed", false, "draw the picture mirrored, string 1 on the left"},
    };
}

bool WantsPicture(const Args& args) {
    // Only the presence of a value counts, so "--svg -" asks for a picture as much as a file name
    // does.
    return args.Value("--svg").has_value();
}

void RefusePictureOptionsWithoutSvg(const Args& args) {
    if (WantsPicture(args)) return;
    if (args.Value("--labels")) UsageError("--labels is for pictures: give --svg FILE too");
    if (args.Has("--left-handed")) UsageError("--left-handed is for pictures: give --svg FILE too");
}

std::vector<Book::ChordDiagram>
FingeringDiagramsOrUsageError(const Args& args, const std::vector<Logic::Fingering>& fingerings,
                              const Instruments::Instrument& instrument, int capo,
                              const Book::Spelling& spelling, const std::string& name) {
    const Book::FingeringView common = ViewOrUsageError(args, instrument, capo);
    // The strings as the capo raises them serve only to name the chord; the view gets the
    // instrument as tuned and the capo separately.
    const Instruments::Instrument sounding = Instruments::WithCapo(instrument, capo);
    std::vector<Book::ChordDiagram> diagrams;
    for (const auto& frets : fingerings) {
        // Slot 0 is no string and is skipped. Frets count from the capo, so it is added back: with
        // a capo on fret 5, a highest fret of 16 lands on 21 and is refused on a 20-fret
        // instrument, while 15 just fits.
        if (*std::max_element(frets.begin() + 1, frets.end()) + capo > instrument.frets)
            UsageError("the fingering goes past fret " + std::to_string(instrument.frets) +
                       " above a capo on fret " + std::to_string(capo));
        const ChordNaming naming = NameOfFingering(frets, sounding, spelling);
        // A fresh copy for each fingering keeps the root and rootname of one shape from leaking
        // into the next.
        Book::FingeringView view = common;
        view.root = naming.root;
        // Chord tones are spelt from the root unless one side is forced.
        Book::NoteName root;
        // The root's spelling is taken from the start of the chord name, and only if that note has
        // the pitch of naming.root. A name that begins with no note, or with a different one,
        // leaves rootname unset.
        if (spelling.side == Book::Spelling::Side::Either &&
            Book::ReadNoteNamePrefix(naming.name, root) > 0 && root.Pitch() == naming.root)
            view.rootname = root;
        diagrams.push_back(
            Book::DiagramOfFingering(frets, name.empty() ? naming.name : name, view));
    }
    return diagrams;
}

std::array<std::string, Instruments::kMaxStrings + 1>
StringNames(const Instruments::Instrument& instrument) {
    // Strings count from 1, so slot 0 and the slots past the instrument's last string stay empty.
    std::array<std::string, Instruments::kMaxStrings + 1> names;
    const auto notes = NoteNames();
    for (int s = 1; s <= instrument.strings; ++s) names[s] = notes[instrument.OpenNote(s)];
    return names;
}

int WritePicture(const Args& args, const std::string& svg) {
    // Without --svg the text would go to standard output, so callers ask WantsPicture first if
    // they want none.
    return WriteOutput(args.Value("--svg").value_or("-"), svg);
}

} // namespace Cli
