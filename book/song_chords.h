// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/mutedsearch.h"
#include "model/noteset.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// What the song job asks of a chord, all in one place: what a symbol written
// in a song sounds, how to spell it in a key, and how best to play it.
namespace Book {

struct SongChordSymbol {
    int root = 0;        // 1..12, 1 = C
    int bass = 0;        // the lowest note: the root unless a slash names another
    NoteSet notes;       // every note the chord holds, the bass among them
    NoteSet optional;    // notes a guitarist may leave out (the fifth of a full chord)
    std::string quality; // what stands between the root and the slash, as written
};

// Reads a chord symbol as songs write it: a root A to G, optionally # or b,
// the kind (m, 7, maj7, m7b5, sus4, 5, add9, dim7, 6/9 ...) and a slash bass.
std::optional<SongChordSymbol> ReadSongChord(std::string_view text);

struct SongKey {
    int tonic = 1; // 1..12
    bool minor = false;
    bool flats = false; // spelled with flats rather than sharps
};

// A key as {key} and --key write it: "G", "F#m", "Bb", "Ebm".
std::optional<SongKey> ReadSongKey(std::string_view text);
// The key moved by semitones, spelled as keys conventionally are (Bb, not A#).
SongKey MoveSongKey(const SongKey& key, int semitones);
std::string SongKeyName(const SongKey& key);
// The key a song seems to be in from one of its chords: its root, major or minor.
SongKey KeyOfChord(const SongChordSymbol& chord);

// The chord moved by semitones and spelled in key: root, the kind as it was
// written, and the slash bass.
std::string SpellSongChord(const SongChordSymbol& chord, int semitones, const SongKey& key);

// The best fingering of the chord on strings tuned to tuning (open notes
// indexed by string 1..6), frets counted from the capo, within what a ChordPro
// define can hold; nothing when no fingering sounds it.
std::optional<Logic::Fingering> BestSongFingering(const SongChordSymbol& chord,
                                                  const std::array<int, 7>& tuning, int capo);

} // namespace Book
