// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/pictures/chorddiagram.h"
#include "book/pictures/fingeringdiagram.h"
#include "book/symbols/spelling.h"
#include "cli/command.h"
#include "model/instrument.h"

#include <array>
#include <string>
#include <vector>

// What the commands that draw pictures share: the options, how the dots are
// labelled, and the SVG file written at the end.
namespace Cli {

// --svg, --labels and --left-handed for chord diagrams.
std::vector<Option> ChordPictureOptions();

// Whether the picture is asked for.
bool WantsPicture(const Args& args);

// --labels and --left-handed only draw: without --svg they are a usage error.
void RefusePictureOptionsWithoutSvg(const Args& args);

// The chord boxes of fingerings on the instrument (as tuned) with the
// options of args. The frets are counted from a capo on fret capo. Each is
// titled name or, when name is empty, with the chord it sounds, spelt as
// spelling says. A shape that goes past the last fret is a usage error.
std::vector<Book::ChordDiagram>
FingeringDiagramsOrUsageError(const Args& args, const std::vector<Logic::Fingering>& fingerings,
                              const Instruments::Instrument& instrument, int capo,
                              const Book::Spelling& spelling, const std::string& name = {});

// The instrument's open notes, string by string, in the tool's spelling.
std::array<std::string, Instruments::kMaxStrings + 1>
StringNames(const Instruments::Instrument& instrument);
// How the tool writes each note 1..12 (as UseSpelling left them).

// Writes the picture to the file of --svg ("-" is standard output) through
// the one file writer. Returns the exit status.
int WritePicture(const Args& args, const std::string& svg);

} // namespace Cli
