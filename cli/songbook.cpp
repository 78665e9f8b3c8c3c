// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli songbook: ChordPro songs as the printed pages of one PDF.
#include "cli/diagram_output.h"
#include "cli/music_args.h"
#include "cli/printable.h"
#include "cli/song_input.h"
#include "model/savefile.h"
#include "print/printed_song.h"
#include "print/songbook_pdf.h"

#include <unistd.h>

#include <algorithm>
#include <future>
#include <iostream>
#include <memory>

namespace Cli {
namespace {

// Each option is optional and changes one field only when it was given, so a missing one leaves
// the default that BookLayout starts with. An unknown value goes to UsageError, which must not
// return: the lines after it would otherwise go on with a value that was rejected.
Print::BookLayout LayoutOrUsageError(const Args& args) {
    Print::BookLayout layout;
    if (auto paper = args.Value("--paper")) {
        if (*paper == "a4" || *paper == "A4")
            layout.paper = Print::Paper::A4;
        else if (*paper == "letter")
            layout.paper = Print::Paper::Letter;
        else
            UsageError("bad --paper " + Quoted(*paper) + " (a4 or letter)");
    }
    if (auto n = args.Value("--columns")) {
        // The length is tested first, so an empty value and longer ones such as "12" or "03" are
        // refused; the one digit left is turned into its number by subtraction, '3' - '0' being 3.
        if (n->size() != 1 || (*n)[0] < '1' || (*n)[0] > '4')
            UsageError("bad --columns " + Quoted(*n) + " (a whole number from 1 to 4)");
        layout.columns = (*n)[0] - '0';
    }
    if (auto d = args.Value("--diagrams")) {
        if (*d == "top")
            layout.diagrams = Print::DiagramPlace::Top;
        else if (*d == "bottom")
            layout.diagrams = Print::DiagramPlace::Bottom;
        else if (*d == "none")
            layout.diagrams = Print::DiagramPlace::None;
        else
            UsageError("bad --diagrams " + Quoted(*d) + " (top, bottom or none)");
    }
    return layout;
}

int Run(const Args& args) {
    if (args.positional.empty())
        UsageError("songbook needs one ChordPro song file or more (- for standard input)");
    // A second "-" would find standard input already at its end. An ordinary path may be repeated,
    // and its songs are then printed again.
    if (std::count(args.positional.begin(), args.positional.end(), "-") > 1)
        UsageError("standard input (-) can be read only once");
    // No --output and "-" mean the same from here on, so the terminal check covers both; a pipe or
    // a redirected file passes it.
    const std::string output = args.Value("--output").value_or("-");
    if (output == "-" && isatty(STDOUT_FILENO))
        UsageError("a PDF is not for the terminal: give --output FILE.pdf or redirect it");
    const Print::BookLayout layout = LayoutOrUsageError(args);
    Book::SongbookSettings settings = SongSettingsOrUsageError(args);
    // The next two calls are made for their usage errors alone and their results are dropped, so
    // that a bad option stops the command before a thread is started or a song is read.
    Latin1Option(args);
    SpellingOrUsageError(args);
    // Every usage error is found by now. The fonts are found and loaded on
    // a thread of their own while the songs are read and fingered.
    auto press = std::async(std::launch::async,
                            [layout] { return std::make_unique<Print::SongbookPress>(layout); });
    // One object for the whole run, declared outside the loop so that it is shared by all the
    // songs. The settings hold a plain pointer to it, so it must outlive each use of them.
    Book::SongFingerings fingerings;
    settings.fingerings = &fingerings;

    // Once set to 1 it is never put back: one bad song marks the run even when the book is
    // written.
    int status = 0;
    std::vector<Print::BookSong> book;
    for (const auto& path : args.positional) {
        const auto result = ReadAndFingerSong(args, path, settings);
        // ReadAndFingerSong has reported the reason already, so only the status is kept and the
        // next path is tried.
        if (!result) {
            status = 1;
            continue;
        }
        ReportSongProblems(ShownSongName(path), *result);
        if (result->problemcount > 0) status = 1;
        // One file can give several songs. Both lists come from the same text and are paired by
        // position; a printed song with no partner in result->songs is still added, without chord
        // boxes.
        auto printed = Print::ReadPrintedSongs(result->text);
        for (std::size_t i = 0; i < printed.size(); ++i) {
            std::vector<Book::ChordDiagram> diagrams;
            if (layout.diagrams != Print::DiagramPlace::None && i < result->songs.size())
                diagrams = SongDiagrams(args, settings, result->songs[i]);
            book.push_back({std::move(printed[i]), std::move(diagrams)});
        }
    }
    // Leaving here still waits for the font thread, because a future from std::async blocks in its
    // destructor until the task is done.
    if (book.empty()) {
        Error("no song could be read; no songbook is written");
        return 1;
    }
    // get() waits for the fonts, rethrows what the constructor threw on its thread, and may be
    // called only once. The press it hands over lives until the end of this statement, long enough
    // for Print.
    const Print::PdfResult pdf = press.get()->Print(book);
    if (pdf.error) {
        Error("cannot make the PDF: " + *pdf.error);
        return 1;
    }
    if (WriteOutput(output, pdf.pdf, Files::InPlace::Refused) != 0) status = 1;
    return status;
}

std::vector<Option> Options() {
    std::vector<Option> options{
        {"--output", true, "write the PDF to FILE (- or none: standard output, not a terminal)"},
        {"--paper", true, "the paper: a4 (default) or letter"},
        {"--columns", true, "set the lyrics in N columns (1 to 4, default 1); {columns} wins"},
        {"--diagrams", true, "the chord boxes at the top (default) or bottom of a song, or none"}};
    for (auto& o : SongSettingOptions()) options.push_back(o);
    options.push_back(EncodingOption());
    return options;
}

// Built before main runs, and Options() with it, so whatever that calls must not depend on static
// objects of other files being ready.
Registrar registrar(
    {"songbook",
     "songbook [--output FILE.pdf] [--paper a4|letter] [--columns N]\n"
     "         [--diagrams top|bottom|none] [--instrument I] [--tuning T] [--capo C]\n"
     "         [--transpose N] [--key K]\n"
     "         [--encoding E] [--library FILE] SONG...",
     "      Prints the ChordPro songs SONG... (files, or - for standard input; UTF-8, or\n"
     "      Latin-1 with --encoding latin1) as one PDF songbook: each song starts on a\n"
     "      new page under its title, subtitle, artist, composer, key, capo, tempo and\n"
     "      time, with the chord box of every chord it uses, each once, in the order\n"
     "      of first use: its own {define} or {chord}, else the best fingering in the\n"
     "      tuning, with the fingers; with a capo (the song's {capo}, or --capo) each\n"
     "      box is the shape played from it, as in song. Each chord stands over the\n"
     "      character it comes before; where two chords would collide the words are\n"
     "      spaced out. Choruses have a bar at their left, {chorus} calls one again\n"
     "      by its label; grids are set as bars in a table, tabs in a monospaced\n"
     "      font; comments, {new_page}, {column_break} and {columns} are kept. Two\n"
     "      songs or more get a contents page in front; every page has its number in\n"
     "      the footer. The fonts are embedded. --instrument I makes the book for\n"
     "      another instrument (ukulele, mandolin, banjo, ...), its boxes with as many\n"
     "      strings as it has, as song does.\n"
     "      A chord that cannot be read or played is reported on standard error as\n"
     "      SONG:LINE:COLUMN: and printed as it stands; a song that cannot be read is\n"
     "      left out. The book is still written for the songs that could be read, and\n"
     "      the exit status is then 1. The PDF replaces FILE.pdf whole, or nothing is\n"
     "      written.\n",
     Options(), Run, "prints ChordPro songs as one PDF songbook with their chord boxes"});

} // namespace
} // namespace Cli
