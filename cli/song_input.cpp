// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/song_input.h"

#include "book/songs/chordpro_define.h"
#include "book/songs/chordpro_song.h"
#include "book/symbols/spelling.h"
#include "cli/music_args.h"
#include "cli/picture_output.h"
#include "cli/printable.h"
#include "cli/rank_args.h"
#include "cli/standard_streams.h"
#include "model/globals.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <vector>

namespace Cli {
namespace {

// A whole number from low to high, or a usage error naming the option.
int IntegerOrUsageError(const std::string& option, const std::string& text, int low, int high) {
    std::size_t used = 0;
    int value = 0;
    bool ok = !text.empty() && text.size() <= 4;
    if (ok) {
        try {
            value = std::stoi(text, &used);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (!ok || used != text.size() || value < low || value > high)
        UsageError("bad " + option + " " + Quoted(text) + " (a whole number from " +
                   std::to_string(low) + " to " + std::to_string(high) + ")");
    return value;
}

// More than any songbook holds: reading stops there, so that an endless
// input (/dev/zero) can neither run on nor take all memory.
constexpr std::size_t kMaxSongBytes = 16u << 20;

} // namespace

std::optional<std::string> ReadSong(const std::string& path, std::string& why) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (path != "-") {
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            why = std::strerror(EISDIR);
            return std::nullopt;
        }
        file.open(path, std::ios::binary);
        if (!file) {
            why = std::strerror(errno);
            return std::nullopt;
        }
        in = &file;
    }
    std::string bytes;
    std::vector<char> block(1 << 16);
    for (;;) {
        in->read(block.data(), static_cast<std::streamsize>(block.size()));
        bytes.append(block.data(), static_cast<std::size_t>(in->gcount()));
        if (bytes.size() > kMaxSongBytes) {
            why = "larger than 16 MiB, more than a song holds";
            return std::nullopt;
        }
        if (!*in) break;
    }
    if (auto error = path == "-" ? InputError() : std::nullopt) {
        why = *error;
        return std::nullopt;
    }
    if (in->bad()) {
        why = std::strerror(EIO);
        return std::nullopt;
    }
    return bytes;
}

Book::SongbookSettings SongSettingsOrUsageError(const Args& args) {
    Globals::ClearAll();
    Globals::SetDefaults();
    ApplyTuningOption(args);
    Book::SongbookSettings s;
    s.tuning = Globals::tuning;
    s.capo = CapoOption(args);
    s.capogiven = args.Value("--capo").has_value();
    if (auto n = args.Value("--transpose"))
        s.transpose = IntegerOrUsageError("--transpose", *n, -24, 24);
    if (auto key = args.Value("--key")) {
        if (!Book::ReadKey(*key))
            UsageError("bad key '" + *key +
                       "' (a note such as F, Bb or C#, followed by m for a minor key: Ebm)");
        s.key = *key;
    }
    return s;
}

std::vector<Option> SongSettingOptions() {
    return {{"--tuning", true,
             "six notes from string 6 to string 1 (D,A,D,G,A,D) or a tuning name of the library"},
            {"--library", true, "the chord library for tuning names (default chords.cfg)"},
            {"--capo", true,
             "a capo on fret C (1 to 11, 0 for none): frets are counted from it, the chords "
             "sound as written; writes {capo: C} (or sets the song's own)"},
            {"--transpose", true,
             "move every chord N semitones (-24 to 24), spelled for the new key; {key} too"},
            {"--key", true, "spell the chords in key K (G, F#m, Bb)"}};
}

std::string ShownSongName(const std::string& path) {
    return path == "-" ? "<stdin>" : path;
}

std::optional<Book::SongbookResult> ReadAndFingerSong(const std::string& path,
                                                      const Book::SongbookSettings& settings) {
    const std::string shown = ShownSongName(path);
    std::string why;
    auto bytes = ReadSong(path, why);
    if (!bytes) {
        Error("cannot read " + Quoted(shown) + ": " + why);
        return std::nullopt;
    }
    if (auto line = Book::FirstInvalidUtf8Line(*bytes)) {
        Error(shown + ":" + std::to_string(*line) + ": not valid UTF-8; the song is not written");
        return std::nullopt;
    }
    Book::SongbookResult result = Book::MakeSongbook(*bytes, settings);
    for (const auto& p : result.problems)
        Error(shown + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " +
              p.message);
    return result;
}

std::vector<Book::ChordDiagram> SongDiagrams(const Args& args,
                                             const Book::SongbookSettings& settings,
                                             const Book::SongbookResult& result,
                                             const std::vector<std::string>& names,
                                             const std::vector<std::string>& shown) {
    // The pictures name the notes that sound with the capo on.
    Globals::tuning = TuningWithCapo(settings.tuning, settings.capo);
    const Book::Spelling spelling = SpellingOrUsageError(args);
    std::vector<Book::ChordDiagram> diagrams;
    std::map<std::string, Logic::Fingering> shapes;
    for (const auto& value : shown)
        if (auto read = Book::ReadDefineValue(value); read && read->frets)
            shapes.emplace(read->name, *read->frets);
    for (const auto& name : names) {
        std::optional<Logic::Fingering> frets;
        if (auto own = shapes.find(name); own != shapes.end()) {
            frets = own->second;
        } else {
            const auto c =
                std::find_if(result.chords.begin(), result.chords.end(),
                             [&](const Book::SongbookChord& c) { return c.name == name; });
            if (c != result.chords.end()) frets = c->frets;
        }
        // A song's own shape may reach past the neck; it has no picture.
        if (!frets ||
            *std::max_element(frets->begin() + 1, frets->end()) + settings.capo > Globals::kFrets)
            continue;
        for (auto& d : FingeringDiagramsOrUsageError(args, {*frets}, settings.capo, spelling, name))
            diagrams.push_back(std::move(d));
    }
    return diagrams;
}

} // namespace Cli
