// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace Globals {

// The most a library may hold, generous beside what its tables take (100
// entries each). Reading stops there, as at the end of the file; a library
// that then lacks a section fails as missing it, one cut within an entry or
// after its last whole tuning with "Chords.cfg is larger than 1 MiB !".
constexpr std::size_t kMaxLibraryBytes = 1u << 20;

// Reads the chord library (a regular file; anything else is reported as
// missing) into the (empty) tables chords, scales and tunings
// and sets their counts. Returns the fault's message, word for word, when the
// file cannot be read or is malformed; nothing is returned on success. Names
// are appended to the name fields, so callers clear the tables first; after a
// fault the tables hold what was read so far and the counts are left alone.
std::optional<std::string> LoadChordFile(const std::string& path = "chords.cfg");

// What kept a file from being read as a library at all, behind the message
// the program shows for it ("Chords.cfg not found !", or for a file cut at
// the size limit the message for where it was cut).
enum class LibraryFileFault {
    None,       // the file was read; a fault is in its text
    CannotOpen, // error holds the system's reason
    NotRegular, // a folder, a FIFO, a device
    TooLarge,   // the load failed at the size limit
    ReadError,  // error holds the system's reason
};

struct LibraryLoad {
    std::optional<std::string> message; // the program's message; nothing on success
    LibraryFileFault file = LibraryFileFault::None;
    int error = 0;
};

// LoadChordFile, telling also what was wrong with the file itself.
LibraryLoad ReadChordFile(const std::string& path);

// The same reader over bytes already in memory (the fuzzer and tests use it).
std::optional<std::string> LoadChordText(const std::string& bytes);

} // namespace Globals
