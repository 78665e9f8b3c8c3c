// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/symbols/spelling.h"
#include "cli/command.h"
#include "model/instrument.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

// The one place where the command line reads and sets the window program's
// state. Only the commands that replay what the window does (diagram, the
// text of diagrams, chart, scales, strum) start from it; the others take
// their inputs as values and reach it only to read the chord library and
// the note names.
namespace Cli {

// The state at the program's start, without a library.
void ResetProgramState();

// Makes the program's own texts (chord names, scale roots, tuning headers)
// write their notes as spelling says; without a key, a side or a note the
// user wrote they keep the program's sharps. Call it after the library is loaded.
void UseSpelling(const Book::Spelling& spelling);

// Loads the chord library at path as the program does and leaves the state
// at its defaults. On a fault prints one line on standard error and returns
// false: for a faulty text the program's own message; for a file that could
// not be read as a library the file and the reason ("big.cfg: larger than
// 1 MiB, not read as a chord library"); for the default library (not named
// by the user) found nowhere, the program's message and the places looked in.
bool LoadLibrary(const std::string& path, bool named);
// LoadLibrary of --library, else of the one the program would read; exits
// with status 1 on a fault.
void LoadLibraryOrExit(const Args& args);

// The tunings of the library (--library, else the one the program reads),
// each its name (UTF-8) and its open notes of strings 1..6, in the
// library's order. Leaves the fingering of the state as it was.
std::vector<std::pair<std::string, std::array<int, 7>>> LibraryTunings(const Args& args);

// The program's note names (UTF-8), 1..12, as UseSpelling left them.
std::array<std::string, 13> NoteNames();

// Puts the tuning of a six-string instrument into the state, for the keys
// a command replays.
void SetProgramTuning(const Instruments::Instrument& instrument);

// Scale mode with listed scale entry (from 1) picked over root, as the
// window's Basic Scales list would leave it.
void SelectScale(int root, int entry);

} // namespace Cli
