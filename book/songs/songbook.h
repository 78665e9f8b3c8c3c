// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/songs/chordpro_song.h"
#include "book/songs/song_chords.h"
#include "logic/chordsearch.h"
#include "model/globals.h"
#include "model/instrument.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The songbook maker's job on one ChordPro song: every chord it uses defined
// with its best fingering on the player's instrument and tuning, placed after the song's
// metadata, optionally moved to another key; the rest of the song as it was.
//
// As in nearly every songbook, the chords written are the shapes the hand
// plays: with a capo, each define is that shape counted from the capo, and
// the chord that sounds lies the capo's frets higher.
namespace Book {

// The highest fret a capo is put on.
constexpr int kMaxCapo = 11;

struct SongbookSettings {
    Instruments::Instrument instrument = Instruments::Guitar(); // as tuned, without the capo
    // With capogiven, the capo every song of the file is played with: it
    // sets or replaces the song's own {capo}, and 0 removes it. Without it
    // each song keeps its own {capo}, if any.
    int capo = 0;
    bool capogiven = false;
    // A song written as it sounds turned into the shapes of a capo on this
    // fret: every chord and {key} moves down by it (less the song's own
    // capo, whose shapes it had), and {capo} is set to it.
    std::optional<int> shapesforcapo;
    int transpose = 0;              // semitones every chord moves
    std::optional<std::string> key; // spell the chords in this key
    bool fingers = true;            // write each define's fingers
    // Where fingerings found for earlier songs are kept (a book's songs
    // share their chords); none: each song ranks its own.
    SongFingerings* fingerings = nullptr;
};

// A chord the song uses, in the order of first use, as written out.
struct SongbookChord {
    std::string name;
    std::optional<Logic::Fingering> frets; // the shape from the capo; nothing when none
    bool definedbysong = false;            // its {define} or {chord} was the song's own
};

// One song of the file as written out.
struct SongbookSong {
    std::string title; // its {title}, if any
    int capo = 0;      // the capo its shapes are played with, 0 for none
    std::vector<SongbookChord> chords;
};

struct SongbookResult {
    std::string text;                  // the song written back
    std::vector<SongProblem> problems; // the first kKeptSongProblems, by line and column
    std::size_t problemcount = 0;      // all of them
    std::vector<SongbookSong> songs;   // in file order
    std::vector<SongbookChord> chords; // of every song, each name once
    std::string title;                 // the first song's {title}, if any
};

// The settings' key must be one ReadSongKey reads (the caller checks it).
// The text must be valid UTF-8.
SongbookResult MakeSongbook(std::string_view song, const SongbookSettings& settings);

} // namespace Book
