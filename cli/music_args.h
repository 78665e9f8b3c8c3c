// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/spelling.h"
#include "book/symbol.h"
#include "cli/command.h"
#include "model/noteset.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The musical arguments the commands share: notes, tunings, fingerings and
// the chord library.
namespace Cli {

// A note: a letter A to G in either case, then optionally '#' or 'b'. Flats
// are read as the equal sharp (Db is C#). Returns 1..12, or nothing.
std::optional<int> ParseNote(const std::string& text);
// As ParseNote; a bad note is a usage error naming it.
int NoteOrUsageError(const std::string& text);

// The notes as a set; the first one is returned in first. More than six
// different notes is a usage error when maxsix is set.
NoteSet NotesOrUsageError(const std::vector<std::string>& notes, int& first, bool maxsix);

// The chord a command is given: either notes or one chord symbol.
struct ChordArgs {
    NoteSet notes;
    int root = 0;     // the chord's root; for notes the first one
    int bass = 0;     // the lowest note and the search's root: the slash bass, else the root
    std::string name; // the symbol as the user spelt it; empty for notes
    std::optional<Book::ChordSymbol> symbol;
    std::vector<Book::NoteName> written; // the user's own spelling of each note given
};

// The chord of the positional arguments: one chord symbol (Cmaj7/G, Bb, and
// a single note is its major chord), or two notes or more, the first one the
// root and the bass. A bad note or symbol is a usage error naming it. With
// maxsix, a symbol of more than six notes leaves out what its voicings may
// (its fifth); more than six otherwise is a usage error.
ChordArgs ChordOrUsageError(const std::vector<std::string>& positional, bool maxsix);

// How the output spells its notes: --key K, --flats, --sharps, else the
// user's own spellings in written. A bad key is a usage error.
Book::Spelling SpellingOrUsageError(const Args& args,
                                    const std::vector<Book::NoteName>& written = {});
// The --key, --flats and --sharps options, for a command's option list.
std::vector<Option> SpellingOptions();

// Loads the chord library as the program does; on a fault prints its message
// on standard error and exits with status 1. Leaves the state at its defaults.
void LoadLibraryOrExit(const std::string& path);

// The library path of --library, default chords.cfg in the working directory.
std::string LibraryPath(const Args& args);

// Applies --tuning: six note names from string 6 to string 1 joined by commas,
// or the name of a tuning in the library (loaded for that only). Without
// --tuning the standard tuning stays. A bad tuning is a usage error.
void ApplyTuningOption(const Args& args);

// A fingering from string 6 to string 1: six characters ("x32010") or six
// comma-separated values ("x,3,5,5,5,3"), each x or 0..24. The result is
// indexed by string number 1..6, -1 for x. A bad one is a usage error.
std::array<int, 7> FingeringOrUsageError(const std::string& text);

// Code page 1252 text as UTF-8, for printing.
std::string Utf8(const std::string& cp1252);

} // namespace Cli
