// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/song_input.h"
#include "cli/program_state.h"

#include "cli/instrument_args.h"

#include "book/songs/chordpro_song.h"
#include "book/songs/song_encoding.h"
#include "book/symbols/spelling.h"
#include "cli/music_args.h"
#include "cli/picture_output.h"
#include "cli/printable.h"
#include "cli/rank_args.h"
#include "cli/standard_streams.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

namespace Cli {
namespace {

// More than any songbook holds: reading stops there, so that an endless
// input (/dev/zero) can neither run on nor take all memory.
constexpr std::size_t kMaxSongBytes = 16u << 20;

} // namespace

// Reads the whole input in blocks, the same way for a file and for standard input, and returns
// either all its bytes or nothing, with the reason in why. The caller words the message. An empty
// input is no fault: it gives an empty string.
std::optional<std::string> ReadSong(const std::string& path, std::string& why) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (path != "-") {
        std::error_code ec;
        // Asked before opening, because on Linux a directory can be opened as a stream and fails
        // only when read, which would hide the plain reason.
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
    // The limit is tested after each block of 64 KiB, so the string holds at most one block more
    // than 16 MiB before reading stops. A song of exactly 16 MiB still passes.
    std::string bytes;
    std::vector<char> block(1 << 16);
    for (;;) {
        in->read(block.data(), static_cast<std::streamsize>(block.size()));
        // The last read usually comes up short and marks the stream as failed, yet its bytes
        // count: they are added before the state is tested. A song of 70000 bytes comes as 65536
        // and then 4464.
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
    // The end of the input also sets the fail bit, so that one says nothing here; bad() is set
    // only by a real read error. Without this test a song cut off by such an error would pass as
    // complete.
    if (in->bad()) {
        why = std::strerror(EIO);
        return std::nullopt;
    }
    return bytes;
}

// Ignores case, so LATIN1 and Latin-1 are the same. Without the option the song is UTF-8. A name
// it does not know is a usage error, so calling it is also the way to check the option.
bool Latin1Option(const Args& args) {
    const auto name = args.Value("--encoding");
    if (!name) return false;
    std::string low = *name;
    // tolower is undefined for negative values, which a plain char above 127 may be; hence the
    // cast.
    for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (low == "utf-8" || low == "utf8") return false;
    if (low == "latin1" || low == "latin-1" || low == "iso-8859-1" || low == "iso8859-1")
        return true;
    UsageError("bad --encoding " + Quoted(*name) + " (utf-8 or latin1)");
}

Book::SongbookSettings SongSettingsOrUsageError(const Args& args) {
    // The reset clears the program's tables, so it has to come before any option is read that may
    // fill them.
    ResetProgramState();
    Book::SongbookSettings s;
    s.instrument = InstrumentOrUsageError(args);
    s.capo = CapoOption(args);
    // A capo of 0 can mean --capo 0, which removes the song's own, or no option at all, which
    // leaves it; this flag tells the two apart.
    s.capogiven = args.Value("--capo").has_value();
    if (auto c = args.Value("--shapes-for-capo")) {
        if (s.capogiven)
            UsageError("--capo and --shapes-for-capo both set the capo: give one of them");
        s.shapesforcapo = WholeNumberOrUsageError("--shapes-for-capo", *c, 1, Book::kMaxCapo);
    }
    s.fingers = !args.Has("--no-fingers");
    if (auto n = args.Value("--transpose"))
        s.transpose = WholeNumberOrUsageError("--transpose", *n, -24, 24);
    if (auto key = args.Value("--key")) {
        // The key is read here only to refuse a bad one early; the settings keep the user's text,
        // not the key read from it.
        if (!Book::ReadKey(*key))
            UsageError("bad key '" + *key +
                       "' (a note such as F, Bb or C#, followed by m for a minor key: Ebm)");
        s.key = *key;
    }
    return s;
}

std::vector<Option> SongSettingOptions() {
    return {{"--instrument", true,
             "the instrument the chords are for (ukulele, mandolin, banjo, ...; see --help)"},
            TuningOptionHelp(),
            LibraryOptionHelp(),
            {"--capo", true,
             "a capo on fret C (1 to 11, 0 for none): the chords written are the shapes played, "
             "each define counted from the capo; sets {capo: C} (0 removes it)"},
            {"--transpose", true,
             "move every chord N semitones (-24 to 24), spelled for the new key; {key} too"},
            {"--key", true, "spell the chords in key K (G, F#m, Bb)"}};
}

Option EncodingOption() {
    return {"--encoding", true,
            "the song's encoding, read and written: utf-8 (default) or latin1 (ISO 8859-1, as "
            "chordii reads)"};
}

std::string ShownSongName(const std::string& path) {
    return path == "-" ? "<stdin>" : path;
}

std::optional<std::string> DecodedSong(const Args& args, const std::string& bytes,
                                       const std::string& shown) {
    // Needs no check of the bytes: each of the 256 values is a Latin-1 character, so this
    // conversion has no failure to report.
    if (Latin1Option(args)) return Book::Latin1ToUtf8(bytes);
    if (auto line = Book::FirstInvalidUtf8Line(bytes)) {
        Error(shown + ":" + std::to_string(*line) +
              ": not valid UTF-8 (for a Latin-1 song give --encoding latin1); the song is not "
              "written");
        return std::nullopt;
    }
    return bytes;
}

// Chains reading, decoding and fingering, and stops at the first that fails. Each failure has
// printed its message by the time nothing is returned, so the caller adds none. Problems with
// single chords are no failure: they come back inside the result.
std::optional<Book::SongbookResult> ReadAndFingerSong(const Args& args, const std::string& path,
                                                      const Book::SongbookSettings& settings) {
    const std::string shown = ShownSongName(path);
    std::string why;
    auto bytes = ReadSong(path, why);
    if (!bytes) {
        Error("cannot read " + Quoted(shown) + ": " + why);
        return std::nullopt;
    }
    const auto text = DecodedSong(args, *bytes, shown);
    if (!text) return std::nullopt;
    return Book::MakeSongbook(*text, settings);
}

void ReportSongProblems(const std::string& shown, const Book::SongbookResult& result) {
    for (const auto& p : result.problems)
        Error(shown + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " +
              p.message);
    // The count goes on after the list has stopped growing: with 130 problems and 100 of them
    // listed, the last line says 30 more.
    if (result.problemcount > result.problems.size())
        Error(shown + ": " + std::to_string(result.problemcount - result.problems.size()) +
              " more problems not shown");
}

std::vector<Book::ChordDiagram> SongDiagrams(const Args& args,
                                             const Book::SongbookSettings& settings,
                                             const Book::SongbookSong& song) {
    // The boxes are the shapes played, as a capo chart draws them.
    const Instruments::Instrument& instrument = settings.instrument;
    const Book::Spelling spelling = SpellingOrUsageError(args);
    std::vector<Book::ChordDiagram> diagrams;
    // Strings count from 1, so the search for the highest fret skips entry 0. The frets are
    // counted from the capo, so the capo is added back before comparing with the neck: a shape
    // reaching fret 12 under capo 3 needs 15 frets. Chords without frets are passed over as well.
    for (const auto& c : song.chords) {
        // A song's own define may reach past the neck; it has no picture.
        if (!c.frets ||
            *std::max_element(c.frets->begin() + 1, c.frets->end()) + song.capo > instrument.frets)
            continue;
        // The capo handed on is 0 because the box shows the shape as the hand plays it, named as
        // in the song.
        for (auto& d :
             FingeringDiagramsOrUsageError(args, {*c.frets}, instrument, 0, spelling, c.name))
            diagrams.push_back(std::move(d));
    }
    return diagrams;
}

} // namespace Cli
