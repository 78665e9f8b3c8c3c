// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/fingeringdiagram.h"
#include "book/spelling.h"
#include "cli/command.h"

#include <string>
#include <vector>

// What the commands that draw pictures share: the options, how the dots are
// labelled, and the SVG file written at the end.
namespace Cli {

// --svg, --labels, --left-handed and --capo for chord diagrams.
std::vector<Option> ChordPictureOptions();
// The same without --capo, for a command that takes it for its own search.
std::vector<Option> ChordPictureOptionsWithoutCapo();

// Whether the picture is asked for.
bool WantsPicture(const Args& args);

// --capo C: 0 without it; a bad value is a usage error.
int CapoOrUsageError(const Args& args);

// The options read into a view of fingerings in the current tuning, the
// intervals counted from root. A bad value is a usage error.
Book::FingeringView FingeringViewOrUsageError(const Args& args, int root);

// frets moved up by the capo: the frets that sound.
Logic::Fingering AboveCapo(const Logic::Fingering& frets, int capo);

// The current tuning's open notes under the strings, in the tool's spelling.
std::array<std::string, 7> StringNames();
// How the tool writes each note 1..12 (as UseSpelling left them).
std::array<std::string, 13> NoteNames();

// --labels, --left-handed and --capo only draw: without --svg they are a
// usage error.
void RefusePictureOptionsWithoutSvg(const Args& args);

// The sheet of fingerings titled title, each named as it sounds.
std::string ChordSheetOrUsageError(const Args& args,
                                   const std::vector<Logic::Fingering>& fingerings,
                                   const std::string& title, const Book::Spelling& spelling);

// The chord box of frets (counted from the capo) with the options of args,
// named with the chord that sounds, spelt as spelling says.
Book::ChordDiagram FingeringDiagramOrUsageError(const Args& args, const Logic::Fingering& frets,
                                                const Book::Spelling& spelling);

// Writes the picture to the file of --svg ("-" is standard output) through
// the atomic writer. Returns the exit status.
int WritePicture(const Args& args, const std::string& svg);

} // namespace Cli
