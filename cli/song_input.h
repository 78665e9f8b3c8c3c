// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/pictures/chorddiagram.h"
#include "book/songs/songbook.h"
#include "cli/command.h"

#include <optional>
#include <string>
#include <vector>

// What song and songbook share: reading a song file, the options that finger
// its chords, its problems on standard error, and its chords' boxes.
namespace Cli {

// The song's bytes from path, or from standard input for "-"; else why not.
std::optional<std::string> ReadSong(const std::string& path, std::string& why);

// --tuning, --capo, --transpose and --key; the program state at its defaults
// with the tuning applied.
Book::SongbookSettings SongSettingsOrUsageError(const Args& args);

// The options that read them, with --library for tuning names.
std::vector<Option> SongSettingOptions();

// How a song's path is named in messages.
std::string ShownSongName(const std::string& path);

// Reads the song at path and fingers its chords; a song that cannot be read
// or is not UTF-8 is reported and gives nothing. Each problem goes to
// standard error as SONG:LINE:COLUMN: message.
std::optional<Book::SongbookResult> ReadAndFingerSong(const std::string& path,
                                                      const Book::SongbookSettings& settings);

// The chord box of each chord named (in that order) that has a fingering on
// the neck: its shape in shown (the song's {chord} values) first, else the
// one result defines, with finger numbers, as the pictures draw it. The
// program's tuning becomes the one that sounds with the capo on.
std::vector<Book::ChordDiagram> SongDiagrams(const Args& args,
                                             const Book::SongbookSettings& settings,
                                             const Book::SongbookResult& result,
                                             const std::vector<std::string>& names,
                                             const std::vector<std::string>& shown = {});

} // namespace Cli
