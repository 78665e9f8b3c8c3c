// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "cli/command.h"
#include "logic/searchrules.h"
#include "model/instrument.h"

#include <string>
#include <vector>

// --instrument and --tuning, for every command that shows a fingering: the
// instrument the fingerings are for, and how fingerings are written on it.
namespace Cli {

// The instrument of --instrument NAME (a built-in: guitar, ukulele, ...; any
// case, cut short while one name begins so), retuned by --tuning: notes with
// their octaves from the highest-numbered string to string 1 (G3,C4,E4,A4),
// notes without octaves (each in the octave of the string it retunes), or a
// tuning name of the instrument. Without --instrument the guitar, retuned as
// TuningOrUsageError reads it (six notes, a tuning name of the library), or
// an instrument of as many strings as --tuning gives notes with octaves. A bad
// name or tuning is a usage error.
Instruments::Instrument InstrumentOrUsageError(const Args& args);

// A usage error unless the output asked for draws the instrument: what
// needs the program's six-string text says so ("the Diagrams text").
void RequireGuitarFor(const Instruments::Instrument& instrument, const std::string& what,
                      const std::string& instead);

// --instrument and --tuning (and --library for the guitar's tuning names).
std::vector<Option> InstrumentOptions();

// A fingering of instrument from its highest-numbered string to string 1:
// one character a string ("0003"), comma-separated values ("x,3,5,5,5,3") or
// blank-separated ones ("x 3 5 5 5 3"), each x or a fret the string has. A
// bad one, or one of another number of strings, is a usage error naming the
// instrument.
Logic::Fingering FingeringOrUsageError(const std::string& text,
                                       const Instruments::Instrument& instrument);

} // namespace Cli
