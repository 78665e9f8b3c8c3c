// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/picture_output.h"

#include "cli/chordpro.h"
#include "cli/diagram_output.h"
#include "cli/music_args.h"
#include "model/globals.h"

namespace Cli {

std::vector<Option> ChordPictureOptions() {
    return {
        {"--svg", true,
         "draw the chord diagrams as an SVG picture into FILE (- for standard output)"},
        {"--labels", true,
         "what the dots of the picture show: fingers (default), notes, intervals or none"},
        {"--left-handed", false, "draw the picture mirrored, string 1 on the left"},
        {"--capo", true,
         "a capo on fret C (1 to 11): the fingering is counted from it, the picture draws it"},
    };
}

std::vector<Option> ChordPictureOptionsWithoutCapo() {
    auto options = ChordPictureOptions();
    options.pop_back();
    return options;
}

bool WantsPicture(const Args& args) {
    return args.Value("--svg").has_value();
}

int CapoOrUsageError(const Args& args) {
    const auto text = args.Value("--capo");
    if (!text) return 0;
    const bool digits = !text->empty() && text->size() <= 2 &&
                        text->find_first_not_of("0123456789") == std::string::npos;
    const int capo = digits ? std::stoi(*text) : 0;
    if (capo < 1 || capo > 11) UsageError("bad capo '" + *text + "' (a fret from 1 to 11)");
    return capo;
}

Book::FingeringView FingeringViewOrUsageError(const Args& args, int root) {
    Book::FingeringView view;
    if (auto text = args.Value("--labels")) {
        auto labels = Book::ReadDotLabels(*text);
        if (!labels) UsageError("bad labels '" + *text + "' (fingers, notes, intervals or none)");
        view.labels = *labels;
    }
    view.capo = CapoOrUsageError(args);
    view.lefthanded = args.Has("--left-handed");
    for (int s = 1; s <= Globals::kStrings; ++s) view.tuning[s] = Globals::tuning[s];
    view.notenames = NoteNames();
    view.root = root;
    return view;
}

Logic::Fingering AboveCapo(const Logic::Fingering& frets, int capo) {
    Logic::Fingering sounding = frets;
    for (int s = 1; s <= Globals::kStrings; ++s)
        if (sounding[s] >= 0) sounding[s] += capo;
    return sounding;
}

std::array<std::string, 13> NoteNames() {
    std::array<std::string, 13> names;
    for (int n = 1; n <= 12; ++n) names[n] = Utf8(Globals::notename[n]);
    return names;
}

std::array<std::string, 7> StringNames() {
    std::array<std::string, 7> names;
    const auto notes = NoteNames();
    for (int s = 1; s <= Globals::kStrings; ++s) names[s] = notes[Globals::tuning[s]];
    return names;
}

void RefusePictureOptionsWithoutSvg(const Args& args) {
    if (WantsPicture(args)) return;
    for (const char* option : {"--labels", "--capo"})
        if (args.Value(option))
            UsageError(std::string(option) + " is for pictures: give --svg FILE too");
    if (args.Has("--left-handed")) UsageError("--left-handed is for pictures: give --svg FILE too");
}

Book::ChordDiagram FingeringDiagramOrUsageError(const Args& args, const Logic::Fingering& frets,
                                                const Book::Spelling& spelling) {
    const int capo = CapoOrUsageError(args);
    const Logic::Fingering sounding = AboveCapo(frets, capo);
    for (int s = 1; s <= Globals::kStrings; ++s)
        if (sounding[s] > Globals::kFrets)
            UsageError("the fingering goes past fret " + std::to_string(Globals::kFrets) +
                       " above a capo on fret " + std::to_string(capo));
    const ChordNaming naming = NameOfFingering(sounding, spelling);
    Book::FingeringView view = FingeringViewOrUsageError(args, naming.root);
    // Chord tones are spelt from the root unless one side is forced.
    Book::NoteName root;
    if (spelling.side == Book::Spelling::Side::Either &&
        Book::ReadNoteNamePrefix(naming.name, root) > 0 && root.Pitch() == naming.root)
        view.rootname = root;
    return Book::DiagramOfFingering(frets, naming.name, view);
}

std::string ChordSheetOrUsageError(const Args& args,
                                   const std::vector<Logic::Fingering>& fingerings,
                                   const std::string& title, const Book::Spelling& spelling) {
    std::vector<Book::ChordDiagram> diagrams;
    for (const auto& f : fingerings)
        diagrams.push_back(FingeringDiagramOrUsageError(args, f, spelling));
    return Book::ChordSheetSvg(diagrams, title);
}

int WritePicture(const Args& args, const std::string& svg) {
    return WriteOutput(args.Value("--svg").value_or("-"), svg);
}

} // namespace Cli
