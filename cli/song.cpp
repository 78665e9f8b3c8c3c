// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli song: a ChordPro song with every chord it uses defined.
#include "book/chorddiagram.h"
#include "book/chordpro_song.h"
#include "book/songbook.h"
#include "book/spelling.h"
#include "cli/diagram_output.h"
#include "cli/instrument_args.h"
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

Book::SongbookSettings Settings(const Args& args) {
    Globals::ClearAll();
    Globals::SetDefaults();
    Book::SongbookSettings s;
    s.instrument = InstrumentOrUsageError(args);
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

// The chord sheet of --svg: every chord defined, in the order of first use.
int WriteSheet(const Args& args, const Book::SongbookSettings& settings,
               const Book::SongbookResult& result) {
    const Book::Spelling spelling = SpellingOrUsageError(args);
    const Instruments::Instrument& instrument = settings.instrument;
    std::vector<Book::ChordDiagram> diagrams;
    for (const auto& c : result.chords) {
        // A song's own define may reach past the neck; it has no picture.
        if (!c.frets || *std::max_element(c.frets->begin() + 1, c.frets->end()) + settings.capo >
                            instrument.frets)
            continue;
        for (auto& d : FingeringDiagramsOrUsageError(args, {*c.frets}, instrument, settings.capo,
                                                     spelling, c.name))
            diagrams.push_back(std::move(d));
    }
    const std::string capo = settings.capo > 0 ? "Capo " + std::to_string(settings.capo) : "";
    return WritePicture(args, Book::ChordSheetSvg(diagrams, result.title, capo));
}

int Run(const Args& args) {
    if (args.positional.size() != 1)
        UsageError("song needs one ChordPro song file (- for standard input)");
    const std::string path = args.positional[0];
    RefusePictureOptionsWithoutSvg(args);
    const Book::SongbookSettings settings = Settings(args);
    const std::string shown = path == "-" ? "<stdin>" : path;
    std::string why;
    auto bytes = ReadSong(path, why);
    if (!bytes) {
        Error("cannot read " + Quoted(shown) + ": " + why);
        return 1;
    }
    if (auto line = Book::FirstInvalidUtf8Line(*bytes)) {
        Error(shown + ":" + std::to_string(*line) + ": not valid UTF-8; the song is not written");
        return 1;
    }
    const Book::SongbookResult result = Book::MakeSongbook(*bytes, settings);
    for (const auto& p : result.problems)
        Error(shown + ":" + std::to_string(p.line) + ":" + std::to_string(p.column) + ": " +
              p.message);
    int status = result.problems.empty() ? 0 : 1;
    if (auto out = args.Value("--output")) {
        if (WriteOutput(*out, result.text) != 0) status = 1;
    } else {
        std::cout << result.text << std::flush;
        if (!std::cout) status = 1;
    }
    if (WantsPicture(args) && WriteSheet(args, settings, result) != 0) status = 1;
    return status;
}

std::vector<Option> Options() {
    std::vector<Option> options{
        {"--tuning", true,
         "six notes from string 6 to string 1 (D,A,D,G,A,D) or a tuning name of the library; "
         "with --instrument its open notes (G3,C4,E4,A4) or one of its tunings"},
        {"--instrument", true,
         "the instrument the chords are for (ukulele, mandolin, banjo, ...; see --help)"},
        {"--library", true, "the chord library for tuning names (default chords.cfg)"},
        {"--capo", true,
         "a capo on fret C (1 to 11, 0 for none): frets are counted from it, the chords sound as "
         "written; writes {capo: C} (or sets the song's own)"},
        {"--transpose", true,
         "move every chord N semitones (-24 to 24), spelled for the new key; {key} too"},
        {"--key", true, "spell the chords in key K (G, F#m, Bb)"},
        {"--output", true, "write the song to FILE instead of standard output"}};
    for (auto& o : ChordPictureOptions()) options.push_back(o);
    return options;
}

Registrar registrar(
    {"song",
     "song [--instrument I] [--tuning T] [--capo C] [--transpose N] [--key K]\n"
     "       [--svg FILE [--labels L] [--left-handed]] [--output FILE] [--library FILE] SONG",
     "      Writes the ChordPro song SONG (a file, or - for standard input; UTF-8) back\n"
     "      with a chord definition for every chord it uses, in the order of first use,\n"
     "      each the best fingering in the tuning and capo:\n"
     "        {define: NAME base-fret B frets F6 F5 F4 F3 F2 F1}\n"
     "      placed after the metadata directives the song opens with ({title},\n"
     "      {artist}, {key}, {capo} ...). Chords are read in brackets ([Am7/G]) in lyric\n"
     "      lines and bare between the bar lines of {start_of_grid} sections. A {define}\n"
     "      the song has for a chord wins and is kept as it was; every other byte of\n"
     "      the song is written as it was. Frets are counted from the capo, and B is\n"
     "      at most 9 so that every songbook program reads the definition.\n"
     "      A chord that cannot be read, or has no playable fingering, is reported on\n"
     "      standard error as SONG:LINE:COLUMN: and left as it is; the song is still\n"
     "      written, and the exit status is 1. A song that is not valid UTF-8 is not\n"
     "      written (the error names the line of the first bad byte). The song goes to\n"
     "      standard output unless --output names a file, which is then replaced\n"
     "      whole. --svg draws every chord defined, in the order of first use, as one\n"
     "      SVG sheet under the song's {title} and the capo.\n"
     "      --instrument I makes the songbook for another instrument: each define\n"
     "      holds one fret a string, as many as it has, from its highest-numbered\n"
     "      string ({define: C base-fret 1 frets 0 0 0 3} on the ukulele); the\n"
     "      song's own defines are read so, with no selector or the instrument's\n"
     "      ({define-ukulele: ...}), and the sheet draws boxes of that many strings.\n",
     Options(), Run});

} // namespace
} // namespace Cli
