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

// The same reader over bytes already in memory (the fuzzer and tests use it).
std::optional<std::string> LoadChordText(const std::string& bytes);

} // namespace Globals
