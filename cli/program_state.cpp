// SPDX-License-Identifier: GPL-3.0-or-later
// The one place where the command line reads and sets the window program's
// state: the chord library's tables, the note names the program writes, and
// what the commands that replay the window start from.
#include "cli/program_state.h"

#include "cli/command.h"
#include "cli/music_args.h"
#include "model/chordfile.h"
#include "model/cp1252.h"
#include "model/globals.h"
#include "model/selection.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

namespace Cli {

void ResetProgramState() {
    Globals::ClearAll();
    Globals::SetDefaults();
}

bool LoadLibrary(const std::string& path, bool named) {
    using Fault = Globals::LibraryFileFault;
    Globals::ClearAll();
    const Globals::LibraryLoad load = Globals::ReadChordFile(path);
    if (!load.message) {
        Globals::SetDefaults();
        return true;
    }
    std::error_code ec;
    const bool missing = !std::filesystem::exists(path, ec);
    switch (load.file) {
    case Fault::None: // the text is at fault: the program's own words say where
        std::cerr << Utf8(*load.message) << "\n";
        break;
    case Fault::CannotOpen:
        if (!named && missing)
            std::cerr << Utf8(*load.message) << LibraryNotFoundHint(path) << "\n";
        else
            Error(path + ": " + std::strerror(load.error));
        break;
    case Fault::NotRegular:
        Error(path + ": not a regular file");
        break;
    case Fault::TooLarge:
        Error(path + ": larger than " + std::to_string(Globals::kMaxLibraryBytes >> 20) +
              " MiB, not read as a chord library");
        break;
    case Fault::ReadError:
        Error(path + ": " + std::strerror(load.error));
        break;
    }
    return false;
}

void LoadLibraryOrExit(const Args& args) {
    if (!LoadLibrary(LibraryPath(args), args.Value("--library").has_value())) std::exit(1);
}

std::vector<std::pair<std::string, std::array<int, 7>>> LibraryTunings(const Args& args) {
    // Reading the library resets the board; the fingering a command has set stays.
    const std::array<int, 7> savedfret = Globals::fret;
    LoadLibraryOrExit(args);
    std::vector<std::pair<std::string, std::array<int, 7>>> tunings;
    for (int k = 1; k <= Globals::tuningcount; ++k) {
        const Globals::chordrecord& named = Globals::tunings[static_cast<std::size_t>(k)];
        std::array<int, 7> tuning{};
        for (int s = 1; s <= Neck::kStrings; ++s) tuning[s] = named.notes[7 - s];
        tunings.emplace_back(Utf8(named.name), tuning);
    }
    Globals::fret = savedfret;
    return tunings;
}

void UseSpelling(const Book::Spelling& spelling) {
    const auto texts = Book::NoteTexts(spelling);
    for (int n = 1; n <= 12; ++n)
        Globals::notename[static_cast<std::size_t>(n)] =
            Cp1252::FromUtf8(texts[static_cast<std::size_t>(n)]);
}

std::array<std::string, 13> NoteNames() {
    std::array<std::string, 13> names;
    for (int n = 1; n <= 12; ++n) names[n] = Utf8(Globals::notename[n]);
    return names;
}

void SetProgramTuning(const Instruments::Instrument& instrument) {
    // The window's board is the six-string guitar's.
    if (instrument.strings == Neck::kStrings)
        for (int s = 1; s <= Neck::kStrings; ++s) Globals::tuning[s] = instrument.OpenNote(s);
}

void SelectScale(int root, int entry) {
    Globals::mode = Globals::Mode::Scale;
    Globals::root = root;
    Globals::userscale = false;
    Globals::scaleitem = entry - 1;
}

} // namespace Cli
