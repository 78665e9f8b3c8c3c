// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli song: a ChordPro song with every chord it uses defined.
#include "book/pictures/chorddiagram.h"
#include "book/songs/chordpro_song.h"
#include "book/songs/songbook.h"
#include "book/symbols/spelling.h"
#include "cli/diagram_output.h"
#include "cli/music_args.h"
#include "cli/picture_output.h"
#include "cli/printable.h"
#include "cli/rank_args.h"
#include "cli/song_input.h"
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

// The chord sheet of --svg: every chord defined, in the order of first use.
int WriteSheet(const Args& args, const Book::SongbookSettings& settings,
               const Book::SongbookResult& result) {
    std::vector<std::string> names;
    for (const auto& c : result.chords) names.push_back(c.name);
    const auto diagrams = SongDiagrams(args, settings, result, names);
    const std::string capo = settings.capo > 0 ? "Capo " + std::to_string(settings.capo) : "";
    return WritePicture(args, Book::ChordSheetSvg(diagrams, result.title, capo));
}

int Run(const Args& args) {
    if (args.positional.size() != 1)
        UsageError("song needs one ChordPro song file (- for standard input)");
    const std::string path = args.positional[0];
    RefusePictureOptionsWithoutSvg(args);
    const Book::SongbookSettings settings = SongSettingsOrUsageError(args);
    const auto read = ReadAndFingerSong(path, settings);
    if (!read) return 1;
    const Book::SongbookResult& result = *read;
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
    std::vector<Option> options = SongSettingOptions();
    options.push_back({"--output", true, "write the song to FILE instead of standard output"});
    for (auto& o : ChordPictureOptions()) options.push_back(o);
    return options;
}

Registrar registrar(
    {"song",
     "song [--tuning T] [--capo C] [--transpose N] [--key K] [--svg FILE [--labels L] "
     "[--left-handed]] [--output FILE] [--library FILE] SONG",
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
     "      SVG sheet under the song's {title} and the capo.\n",
     Options(), Run});

} // namespace
} // namespace Cli
