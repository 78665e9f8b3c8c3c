// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/diagram_output.h"
#include "cli/program_state.h"

#include "cli/instrument_args.h"
#include "cli/music_args.h"
#include "cli/printable.h"
#include "logic/diagramtext.h"
#include "logic/glue.h"

#include "model/savefile.h"

#include <iostream>

namespace Cli {

std::vector<Option> DiagramOptions() {
    return {
        LibraryOptionHelp(),
        TuningOptionHelp(),
        {"--instrument", true,
         "the instrument the pictures are for (ukulele, mandolin, banjo, ...; see --help)"},
        {"--output", true,
         "write the text to FILE as the Save command does (code page 1252, CR LF); - is "
         "standard output"},
    };
}

Instruments::Instrument BeginDiagramCommand(const Args& args, bool needlibrary) {
    if (needlibrary) {
        LoadLibraryOrExit(args);
    } else {
        ResetProgramState();
    }
    const Instruments::Instrument instrument = InstrumentOrUsageError(args);
    SetProgramTuning(instrument); // the replayed keys play in its tuning
    // The window stands open and freshly cleared when the command's key is pressed.
    Logic::SetGlue(nullptr);
    Logic::Headless().diagramsvisible = true;
    Logic::ClearDiagrams();
    return instrument;
}

int WriteOutput(const std::string& path, const std::string& bytes, Files::InPlace inplace) {
    if (path == "-") {
        // Checked with everything else printed when the command ends.
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return 0;
    }
    if (auto err = Files::SaveFile(path, bytes, inplace)) {
        // As cp and the shell name it: the file, then the system's reason.
        Error(path + ": " + *err);
        return 1;
    }
    return 0;
}

int FinishDiagramCommand(const Args& args) {
    if (auto path = args.Value("--output"))
        return WriteOutput(*path, Logic::diagramsText.SavedBytes());
    std::cout << Printable(Logic::diagramsText.Utf8Text(), true) << std::flush;
    return std::cout ? 0 : 1;
}

} // namespace Cli
