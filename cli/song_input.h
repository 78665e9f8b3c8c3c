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

// Whether --encoding names Latin-1 (else it is UTF-8); a name it does not
// know is a usage error.
bool Latin1Option(const Args& args);

// --instrument, --tuning, --capo, --shapes-for-capo, --no-fingers,
// --transpose and --key; the program state at its defaults with the guitar's
// tuning applied.
Book::SongbookSettings SongSettingsOrUsageError(const Args& args);

// The options for the instrument, the tuning, the capo and the key, with
// --library for tuning names.
std::vector<Option> SongSettingOptions();

// --encoding: the song's encoding, UTF-8 or Latin-1.
Option EncodingOption();

// How a song's path is named in messages.
std::string ShownSongName(const std::string& path);

// The song's bytes as UTF-8, read as --encoding says; a song that is not in
// it is reported naming the line of the first bad byte.
std::optional<std::string> DecodedSong(const Args& args, const std::string& bytes,
                                       const std::string& shown);

// Reads the song at path and fingers its chords; a song that cannot be read
// or decoded is reported and gives nothing.
std::optional<Book::SongbookResult> ReadAndFingerSong(const Args& args, const std::string& path,
                                                      const Book::SongbookSettings& settings);

// Each problem of the song shown so on standard error, as SONG:LINE:COLUMN:
// message, and how many more there were when not all were kept.
void ReportSongProblems(const std::string& shown, const Book::SongbookResult& result);

// The chord box of every chord of the song that has a shape on the neck, in
// the order of first use, with finger numbers as the pictures draw them: the
// shapes played, counted from the capo, with as many strings as the
// settings' instrument has.
std::vector<Book::ChordDiagram> SongDiagrams(const Args& args,
                                             const Book::SongbookSettings& settings,
                                             const Book::SongbookSong& song);

} // namespace Cli
