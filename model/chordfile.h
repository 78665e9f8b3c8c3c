// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <string>

namespace Globals {

// Reads the chord library into the (empty) tables chords, scales and tunings
// and sets their counts. Returns the fault's message, word for word, when the
// file cannot be read or is malformed; nothing is returned on success. Names
// are appended to the name fields, so callers clear the tables first; after a
// fault the tables hold what was read so far and the counts are left alone.
std::optional<std::string> LoadChordFile(const std::string& path = "chords.cfg");

// The same reader over bytes already in memory (the fuzzer and tests use it).
std::optional<std::string> LoadChordText(const std::string& bytes);

} // namespace Globals
