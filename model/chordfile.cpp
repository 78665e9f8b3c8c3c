// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/chordfile.h"

#include "model/globals.h"

#include <fstream>
#include <iterator>

namespace Globals {

std::optional<std::string> LoadChordFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string("Chords.cfg not found !");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadChordText(bytes);
}

std::optional<std::string> LoadChordText(const std::string&) {
    return std::string("No chords in chords.cfg !"); // the reader is still to be written
}

} // namespace Globals
