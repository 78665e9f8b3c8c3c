// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "cli/command.h"
#include "model/instrument.h"
#include "model/savefile.h"

#include <string>
#include <vector>

// What the diagram commands share: a cleared Diagrams text, and the text
// printed or saved at the end. Nothing is drawn: the commands have no board.
namespace Cli {

// The options every diagram command takes: --library, --tuning, --output,
// --instrument.
std::vector<Option> DiagramOptions();

// Program state at its defaults (the library loaded when needed is true, or
// else only for a tuning given by name), the tuning applied, and the
// Diagrams window shown and cleared. Returns the instrument of --instrument
// and --tuning (the guitar's tuning is the program's too).
Instruments::Instrument BeginDiagramCommand(const Args& args, bool needlibrary);

// Prints the text in UTF-8, one line per line; with --output writes the
// bytes "Save" would write instead. Returns the exit status.
int FinishDiagramCommand(const Args& args);

// Writes bytes to path with the one file writer ("-" is standard output);
// a failure goes to standard error. Returns the exit status.
int WriteOutput(const std::string& path, const std::string& bytes,
                Files::InPlace inplace = Files::InPlace::Allowed);

} // namespace Cli
