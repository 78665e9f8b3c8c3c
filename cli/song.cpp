// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli song: a ChordPro song with every chord it uses defined.
#include "book/pictures/chorddiagram.h"
#include "book/songs/chordpro_song.h"
#include "book/songs/song_encoding.h"
#include "book/songs/songbook.h"
#include "book/symbols/spelling.h"
#include "cli/chordpro.h"
#include "cli/diagram_output.h"
#include "cli/instrument_args.h"
#include "cli/music_args.h"
#include "cli/picture_output.h"
#include "cli/printable.h"
#include "cli/rank_args.h"
#include "cli/song_input.h"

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

// The chord sheet of --svg: a section for each song of the file under its
// title and capo, every chord it defines in the order of first use. The
// boxes are the shapes, as a capo chart draws them; the capo is said once,
// in the heading. Made before anything is written, as its options may be
// usage errors.
std::string SheetOrUsageError(const Args& args, const Book::SongbookSettings& settings,
                              const Book::SongbookResult& result) {
    std::vector<Book::ChordSheetSection> sections;
    // A song none of whose chords can be drawn still gets its section, with the title and no
    // boxes.
    for (const auto& song : result.songs) {
        Book::ChordSheetSection section;
        section.onechord = false; // a song's chords under its title
        section.title = song.title;
        // Capo 3 gives the subtitle "Capo 3"; without a capo the subtitle stays as the section was
        // made.
        if (song.capo > 0) section.subtitle = "Capo " + std::to_string(song.capo);
        section.diagrams = SongDiagrams(args, settings, song);
        // The section is not used again in this round, so its diagrams are moved rather than
        // copied.
        sections.push_back(std::move(section));
    }
    return Book::ChordSheetSvg(sections);
}

// The song written out in the encoding it was read in.
std::optional<std::string> EncodedSong(const Args& args, const std::string& text,
                                       const std::string& shown) {
    // The songbook text is UTF-8 inside the program, so a UTF-8 song goes out unchanged.
    if (!Latin1Option(args)) return text;
    auto latin1 = Book::Utf8ToLatin1(text);
    // A Latin-1 song is converted to UTF-8 when read, so its own characters all have a byte to go
    // back to; what may lack one is text added on the way, such as a chord name. The whole text is
    // given up then, rather than written with a gap.
    if (latin1.badline) {
        Error(shown + ":" + std::to_string(*latin1.badline) +
              ": a chord written there has a character Latin-1 has no byte for; the song is not "
              "written");
        // Run ends on this before it opens any output, so a file named by --output keeps its old
        // content.
        return std::nullopt;
    }
    // Moves the string out of the local result, which saves a copy of the whole song.
    return std::move(latin1.text);
}

// Works in three stages: check the options, read and finger the song, then write. Whatever can be
// a usage error is settled before the first byte is written. Problems with single chords do not
// stop the writing; they only turn the exit status to 1, while a song that cannot be read or
// encoded ends the run at once.
int Run(const Args& args) {
    if (args.positional.size() != 1)
        UsageError("song needs one ChordPro song file (- for standard input)");
    const std::string path = args.positional[0];
    // Comes before the song is read, so that a picture option without --svg fails even when the
    // song itself is unreadable.
    RefusePictureOptionsWithoutSvg(args);
    const Book::SongbookSettings settings = SongSettingsOrUsageError(args);
    // Called for its check alone: a bad --encoding ends here, before the song is read. The answer
    // is asked for again where the bytes are decoded and encoded.
    Latin1Option(args);
    const std::string shown = ShownSongName(path);
    // The reason for a failure has already been printed by ReadAndFingerSong, so only the status
    // is left to give.
    const auto read = ReadAndFingerSong(args, path, settings);
    if (!read) return 1;
    const Book::SongbookResult& result = *read;
    // The sheet's options may be usage errors: found before anything is written.
    const std::string sheet = WantsPicture(args) ? SheetOrUsageError(args, settings, result) : "";
    ReportSongProblems(shown, result);
    // Encoded in full before any output is opened, since a character without a Latin-1 byte may
    // turn up on the last line.
    const auto written = EncodedSong(args, result.text, shown);
    if (!written) return 1;
    // Uses the full count and not the size of the problem list, which may hold fewer. From here on
    // the status only ever goes from 0 to 1, so a later success cannot hide an earlier failure.
    int status = result.problemcount == 0 ? 0 : 1;
    if (auto out = args.Value("--output")) {
        // The song may be its own output: it is replaced whole or not at all.
        if (WriteOutput(*out, *written, Files::InPlace::Refused) != 0) status = 1;
    } else {
        // The flush makes a full disk or a closed pipe show in the stream's state now, where the
        // next line can still turn it into the exit status.
        std::cout << *written << std::flush;
        if (!std::cout) status = 1;
    }
    // Tried even if writing the song failed, so one bad path does not cost the user the other
    // output. The sheet is empty only when no picture is wanted, and then it is not written.
    if (WantsPicture(args) && WritePicture(args, sheet) != 0) status = 1;
    return status;
}

std::vector<Option> Options() {
    std::vector<Option> options = SongSettingOptions();
    // SongSettingOptions lists --capo, so the search finds it. Were it taken out of that list, the
    // search would give end() and the insertion below would go past the end.
    const auto capo = std::find_if(options.begin(), options.end(),
                                   [](const Option& o) { return o.name == "--capo"; });
    // insert puts the new option in front of the position given, so capo + 1 sets it right after
    // --capo, next to the option it excludes. The insertion may move the vector's storage, so capo
    // must not be used after it.
    options.insert(capo + 1,
                   {"--shapes-for-capo", true,
                    "turn a song written as it sounds into the shapes of a capo on fret C (1 to "
                    "11): every chord and {key} moves down C semitones, and {capo: C} is set"});
    options.push_back(EncodingOption());
    options.push_back(NoFingersOption());
    options.push_back({"--output", true, "write the song to FILE instead of standard output"});
    // The picture options close the list, after those that shape the song's text.
    for (auto& o : ChordPictureOptions()) options.push_back(o);
    return options;
}

Registrar registrar(
    {"song",
     "song [--instrument I] [--tuning T] [--capo C | --shapes-for-capo C] [--transpose N]\n"
     "         [--key K] [--encoding E] [--no-fingers] [--svg FILE [--labels L]\n"
     "         [--left-handed]] [--output FILE] [--library FILE] SONG",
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
     "      replaced whole (never rewritten in place: where its folder forbids the\n"
     "      temporary file beside it, the song fails and the file stays as it was).\n"
     "      After a hundred problems the rest are counted. --svg draws the chords defined as an "
     "SVG sheet, a\n"
     "      section for each song under its {title} and its capo (said once, in the\n"
     "      heading), each box the shape played, in the order of first use.\n"
     "      --instrument I makes the songbook for another instrument: each define\n"
     "      holds one fret (and finger) a string, as many as it has, from its\n"
     "      highest-numbered string ({define: C base-fret 1 frets 0 0 0 3 ...} on\n"
     "      the ukulele); the song's own defines are read so, with no selector or\n"
     "      the instrument's ({define-ukulele: ...}), and the sheet draws boxes of\n"
     "      that many strings.\n",
     Options(), Run, "defines every chord of a ChordPro song, for songbooks"});

} // namespace
} // namespace Cli
