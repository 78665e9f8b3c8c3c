// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli song: a ChordPro song with every chord it uses defined.
#include "book/pictures/chorddiagram.h"
#include "book/songs/chordpro_song.h"
#include "book/songs/song_encoding.h"
#include "book/songs/songbook.h"
#include "book/symbols/spelling.h"
#include "cli/chordpro.h"
#include "cli/diagram_output.h"
#include "cli/music_args.h"
#include "cli/picture_output.h"
#include "cli/printable.h"
#include "cli/rank_args.h"
#include "cli/standard_streams.h"
#include "model/globals.h"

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

// The song's bytes from path, or from standard input for "-"; else why not.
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

// Whether --encoding names Latin-1 (else it is UTF-8); a name it does not
// know is a usage error.
bool Latin1Option(const Args& args) {
    const auto name = args.Value("--encoding");
    if (!name) return false;
    std::string low = *name;
    for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (low == "utf-8" || low == "utf8") return false;
    if (low == "latin1" || low == "latin-1" || low == "iso-8859-1" || low == "iso8859-1")
        return true;
    UsageError("bad --encoding " + Quoted(*name) + " (utf-8 or latin1)");
}

Book::SongbookSettings Settings(const Args& args) {
    Globals::ClearAll();
    Globals::SetDefaults();
    ApplyTuningOption(args);
    Book::SongbookSettings s;
    s.tuning = Globals::tuning;
    s.capo = CapoOption(args);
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
        if (!Book::ReadKey(*key))
            UsageError("bad key '" + *key +
                       "' (a note such as F, Bb or C#, followed by m for a minor key: Ebm)");
        s.key = *key;
    }
    return s;
}

// The chord sheet of --svg: a section for each song of the file under its
// title and capo, every chord it defines in the order of first use. The
// boxes are the shapes, as a capo chart draws them; the capo is said once,
// in the heading. Made before anything is written, as its options may be
// usage errors.
std::string SheetOrUsageError(const Args& args, const Book::SongbookSettings& settings,
                              const Book::SongbookResult& result) {
    Globals::tuning = settings.tuning;
    const Book::Spelling spelling = SpellingOrUsageError(args);
    std::vector<Book::ChordSheetSection> sections;
    for (const auto& song : result.songs) {
        Book::ChordSheetSection section;
        section.title = song.title;
        if (song.capo > 0) section.subtitle = "Capo " + std::to_string(song.capo);
        for (const auto& c : song.chords) {
            // A song's own define may reach past the neck; it has no picture.
            if (!c.frets || *std::max_element(c.frets->begin() + 1, c.frets->end()) + song.capo >
                                Globals::kFrets)
                continue;
            for (auto& d : FingeringDiagramsOrUsageError(args, {*c.frets}, 0, spelling, c.name))
                section.diagrams.push_back(std::move(d));
        }
        sections.push_back(std::move(section));
    }
    return Book::ChordSheetSvg(sections);
}

// The song's bytes as UTF-8, read as --encoding says; a song that is not
// in it is reported naming the line of the first bad byte.
std::optional<std::string> DecodedSong(const Args& args, const std::string& bytes,
                                       const std::string& shown) {
    if (Latin1Option(args)) return Book::Latin1ToUtf8(bytes);
    if (auto line = Book::FirstInvalidUtf8Line(bytes)) {
        Error(shown + ":" + std::to_string(*line) +
              ": not valid UTF-8 (for a Latin-1 song give --encoding latin1); the song is not "
              "written");
        return std::nullopt;
    }
    return bytes;
}

// The song written out in the encoding it was read in.
std::optional<std::string> EncodedSong(const Args& args, const std::string& text,
                                       const std::string& shown) {
    if (!Latin1Option(args)) return text;
    auto latin1 = Book::Utf8ToLatin1(text);
    if (latin1.badline) {
        Error(shown + ":" + std::to_string(*latin1.badline) +
              ": a chord written there has a character Latin-1 has no byte for; the song is not "
              "written");
        return std::nullopt;
    }
    return std::move(latin1.text);
}

int Run(const Args& args) {
    if (args.positional.size() != 1)
        UsageError("song needs one ChordPro song file (- for standard input)");
    const std::string path = args.positional[0];
    RefusePictureOptionsWithoutSvg(args);
    const Book::SongbookSettings settings = Settings(args);
    Latin1Option(args);
    const std::string shown = path == "-" ? "<stdin>" : path;
    std::string why;
    auto bytes = ReadSong(path, why);
    if (!bytes) {
        Error("cannot read " + Quoted(shown) + ": " + why);
        return 1;
    }
    const auto text = DecodedSong(args, *bytes, shown);
    if (!text) return 1;
    const Book::SongbookResult result = Book::MakeSongbook(*text, settings);
    // The sheet's options may be usage errors: found before anything is written.
    const std::string sheet = WantsPicture(args) ? SheetOrUsageError(args, settings, result) : "";
    for (const auto& p : result.problems)
        Error(shown + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " +
              p.message);
    if (result.problemcount > result.problems.size())
        Error(shown + ": " + std::to_string(result.problemcount - result.problems.size()) +
              " more problems not shown");
    const auto written = EncodedSong(args, result.text, shown);
    if (!written) return 1;
    int status = result.problemcount == 0 ? 0 : 1;
    if (auto out = args.Value("--output")) {
        // The song may be its own output: it is replaced whole or not at all.
        if (WriteOutput(*out, *written, Files::InPlace::Refused) != 0) status = 1;
    } else {
        std::cout << *written << std::flush;
        if (!std::cout) status = 1;
    }
    if (WantsPicture(args) && WritePicture(args, sheet) != 0) status = 1;
    return status;
}

std::vector<Option> Options() {
    std::vector<Option> options{
        {"--tuning", true,
         "six notes from string 6 to string 1 (D,A,D,G,A,D) or a tuning name of the library"},
        {"--library", true, "the chord library for tuning names (default chords.cfg)"},
        {"--capo", true,
         "a capo on fret C (1 to 11, 0 for none): the chords written are the shapes played, "
         "each define counted from the capo; sets {capo: C} (0 removes it)"},
        {"--shapes-for-capo", true,
         "turn a song written as it sounds into the shapes of a capo on fret C (1 to 11): every "
         "chord and {key} moves down C semitones, and {capo: C} is set"},
        {"--transpose", true,
         "move every chord N semitones (-24 to 24), spelled for the new key; {key} too"},
        {"--key", true, "spell the chords in key K (G, F#m, Bb)"},
        {"--encoding", true,
         "the song's encoding, read and written: utf-8 (default) or latin1 (ISO 8859-1, as "
         "chordii reads)"},
        NoFingersOption(),
        {"--output", true, "write the song to FILE instead of standard output"}};
    for (auto& o : ChordPictureOptions()) options.push_back(o);
    return options;
}

Registrar
    registrar({"song",
               "song [--tuning T] [--capo C | --shapes-for-capo C] [--transpose N] [--key K]\n"
               "         [--encoding E] [--no-fingers] [--svg FILE [--labels L] [--left-handed]]\n"
               "         [--output FILE] [--library FILE] SONG",
               "      Writes the ChordPro song SONG (a file, or - for standard input; UTF-8, or\n"
               "      Latin-1 with --encoding latin1) back with a chord definition for every\n"
               "      chord it uses, in the order of first use, each the best fingering in the\n"
               "      tuning, with the fingers a teacher would write:\n"
               "        {define: NAME base-fret B frets F6 F5 F4 F3 F2 F1 fingers G6 ... G1}\n"
               "      (each G the finger of that string, 1 index to 4 little, 0 open, x not\n"
               "      played; --no-fingers leaves them out for readers such as chordii that\n"
               "      refuse them), placed after the metadata directives the song opens with\n"
               "      ({title}, {artist}, {key}, {capo} ...). Chords are read in brackets\n"
               "      ([Am7/G]) in lyric lines and bare between the bar lines of {start_of_grid}\n"
               "      sections. A {define} the song has for a chord, or a {chord} that gives\n"
               "      its frets, wins and is kept as it was; every other byte of the song is\n"
               "      written as it was. Each song after a {new_song} has its own definitions.\n"
               "      The capo: as in nearly every songbook, the chords written are the shapes\n"
               "      the hand plays. With a capo (the song's own {capo: C}, or --capo C, which\n"
               "      sets or replaces it; --capo 0 removes it) each define is that shape\n"
               "      counted from the capo: [G] under {capo: 3} is the open G shape, sounding\n"
               "      Bb. --shapes-for-capo C turns a song written as it sounds into the shapes\n"
               "      of a capo on fret C: every chord and {key} moves down C semitones (less\n"
               "      the song's own capo), spelt in the new key, and {capo: C} is set; Bb F Gm\n"
               "      with --shapes-for-capo 3 become G D Em. B is at most 9 so that every\n"
               "      songbook program reads the definition.\n"
               "      A chord that cannot be read, or has no playable fingering, is reported on\n"
               "      standard error as SONG:LINE:COLUMN: and left as it is; the song is still\n"
               "      written, and the exit status is 1. A song that is not valid UTF-8 (or,\n"
               "      with --encoding latin1, written back with a character Latin-1 lacks) is\n"
               "      not written: the error names the line of the first bad byte. The song\n"
               "      goes to standard output unless --output names a file, which is then\n"
               "      replaced whole. --svg draws the chords defined as an SVG sheet, a\n"
               "      section for each song under its {title} and its capo (said once, in the\n"
               "      heading), each box the shape played, in the order of first use.\n",
               Options(), Run});

} // namespace
} // namespace Cli
