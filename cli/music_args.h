// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/symbols/spelling.h"
#include "book/symbols/symbol.h"
#include "cli/command.h"
#include "model/noteset.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The musical arguments the commands share: notes, tunings, fingerings and
// the chord library.
namespace Cli {

// A note: a letter A to G in either case, then optionally '#' or 'b'. Flats
// are read as the equal sharp (Db is C#). Returns 1..12, or nothing.
std::optional<int> ParseNote(const std::string& text);
// As ParseNote; a bad note is a usage error naming it.
int NoteOrUsageError(const std::string& text);

// A whole number in decimal digits, with a sign or not ("007", "+2", "-3");
// nothing for anything else, or for one past what a long long holds.
std::optional<long long> ReadWholeNumber(std::string_view text);

// A whole number from low to high as ReadWholeNumber reads it; anything
// else is a usage error naming option and the range:
// "bad --transpose '25' (a whole number from -24 to 24)".
int WholeNumberOrUsageError(const std::string& option, const std::string& text, int low, int high);

// A note given as ParseNote reads it, as the user spelt it (Bb, C#).
Book::NoteName WrittenNote(const std::string& text);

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
// As ChordOrUsageError, the error returned in why instead.
// One chord symbol as a command takes it: as the symbol reader reads it, or
// with a lower-case root read as its capital (am is Am, c is C), as people
// type at a prompt; the reader's error for the text as given when neither
// reads.
Book::SymbolReading ReadCommandChord(const std::string& text);

std::optional<ChordArgs> ChordOf(const std::vector<std::string>& positional, bool maxsix,
                                 std::string& why);

// Whether every text is a note ParseNote reads (C E G, not Am).
bool AllNotes(const std::vector<std::string>& texts);

// How the output spells its notes: --key K, --flats, --sharps, else the
// user's own spellings in written. A bad key is a usage error.
Book::Spelling SpellingOrUsageError(const Args& args,
                                    const std::vector<Book::NoteName>& written = {});
// The --key, --flats and --sharps options, for a command's option list.
std::vector<Option> SpellingOptions();

// The --library option, for every command that takes it.
Option LibraryOptionHelp();
// The --tuning option; with instruments also how it reads beside --instrument.
Option TuningOptionHelp(bool instruments = true);

// The library path of --library, else chords.cfg in the working directory or,
// without one there, in the installed data folder (as the program chooses).
std::string LibraryPath(const Args& args);

// For a library path that does not exist: where the tool looked and how to
// name another, to follow the library's own message; "" otherwise.
std::string LibraryNotFoundHint(const std::string& path);

// The tuning of --tuning (open notes of strings 1..6): six note names from
// string 6 to string 1 joined by commas, or the name of a tuning in the
// library (loaded for that only). Without --tuning the standard tuning. A bad
// tuning is a usage error.
std::array<int, 7> TuningOrUsageError(const Args& args);

// The index in names (UTF-8) of the one name wanted stands for: the name
// itself, else the one equal to it in any case, else the one it begins in any
// case (dadgad, minor pent). An unknown or ambiguous name is a usage error
// listing the names it could mean; what is "tuning" or "scale", hint says
// what else would do.
int NameOrUsageError(const std::vector<std::string>& names, const std::string& wanted,
                     const std::string& what, const std::string& hint = {});

// A fingering from string 6 to string 1: six characters ("x32010"), six
// comma-separated values ("x,3,5,5,5,3") or six blank-separated ones
// ("x 3 5 5 5 3", as positions prints them), each x or 0..24. The result is
// indexed by string number 1..6, -1 for x. A bad one is a usage error.
std::array<int, 7> FingeringOrUsageError(const std::string& text);

// The fingering of a command's arguments as one text: one argument in any
// form FingeringOrUsageError reads, or a word a string (x 3 2 0 1 0
// unquoted, as best's output pipes in). Anything else is the usage error
// needs.
std::string FingeringTextOrUsageError(const std::vector<std::string>& words,
                                      const std::string& needs);

// Code page 1252 text (a name from a library, a line of the Diagrams text)
// as printable UTF-8, for a terminal or a stream.
std::string Utf8(const std::string& cp1252);

} // namespace Cli
