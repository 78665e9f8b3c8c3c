// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/chordpro_song.h"
#include "logic/mutedsearch.h"
#include "model/globals.h"
#include "model/instrument.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The songbook maker's job on one ChordPro song: every chord it uses defined
// with its best fingering in the player's tuning and capo, placed after the
// song's metadata, optionally moved to another key; the rest of the song as
// it was.
namespace Book {

struct SongbookSettings {
    Instruments::Instrument instrument = Instruments::Guitar(); // as tuned, without the capo
    int capo = 0;                   // the fret the capo is on; frets are counted from it
    bool capogiven = false;         // write {capo: capo} into the song
    int transpose = 0;              // semitones every chord moves
    std::optional<std::string> key; // spell the chords in this key
};

// A chord the song uses, in the order of first use, as written out.
struct SongbookChord {
    std::string name;
    std::optional<Logic::Fingering> frets; // nothing for a chord that has no shape
    bool definedbysong = false;            // its {define} was the song's own
};

struct SongbookResult {
    std::string text;                  // the song written back
    std::vector<SongProblem> problems; // by line and column
    std::vector<SongbookChord> chords;
    std::string title; // the song's {title}, if any
};

// The settings' key must be one ReadSongKey reads (the caller checks it).
// The text must be valid UTF-8.
SongbookResult MakeSongbook(std::string_view song, const SongbookSettings& settings);

} // namespace Book
