// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Notes as musicians write them: a letter and its accidentals. The same pitch
// is A# in one key and Bb in another, and a chord spells its notes from its
// own root (Bb7 is Bb D F Ab, F#7 is F# A# C# E).
namespace Book {

struct NoteName {
    int letter = 0;           // 0..6 for C D E F G A B
    int accidental = 0;       // -2..2: bb, b, natural, #, x
    int Pitch() const;        // 1..12, C = 1, as model/notes.h numbers them
    std::string Text() const; // "Bb", "F#", "Ebb", "Fx"
    bool operator==(const NoteName&) const = default;
};

// The note name at the start of text: a capital letter A to G, then "#", "b",
// "x" (double sharp) or "bb". Returns how many characters it took, 0 for none.
std::size_t ReadNoteNamePrefix(std::string_view text, NoteName& out);
// A whole text that is one note name.
std::optional<NoteName> ReadNoteName(std::string_view text);

// A key: its tonic and whether it is minor.
struct Key {
    NoteName tonic;
    bool minor = false;
    // Sharps in its signature, flats counted below zero (F is -1, E is 4).
    int Signature() const;
};

// "F", "Bb", "E", "C#m", "Ebm", "A minor", "Db major"; nothing for anything
// else, nor for a key of more than seven sharps or flats (G# is written Ab).
std::optional<Key> ReadKey(std::string_view text);

// A pitch as the key writes it: its own notes as its signature has them,
// the raised seventh of a minor key as the leading note (Fx in G# minor),
// any other note natural where a letter allows, else sharp in sharp keys and
// flat in flat keys (C and A minor write C# Eb F# Ab Bb).
NoteName SpellInKey(int pitch, const Key& key);

// The note of degree `number` (1..13) lying `semitones` above root, spelt
// from the root's letter: the b3 of Bb is Db, the bb7 of C is Bbb.
NoteName SpellDegree(NoteName root, int number, int semitones);

// How an output spells its notes. A key spells every root as its signature
// does; --flats and --sharps force one side; else the user's own spelling of
// a pitch stays, and roots nobody wrote take the spelling with the smaller
// key signature (Db, Eb, F#, Ab, Bb; C#m, Ebm, F#m, G#m, Bbm).
struct Spelling {
    enum class Side { Either, Flats, Sharps };
    Side side = Side::Either;
    std::optional<Key> key;
    std::array<std::optional<NoteName>, 13> written{}; // by pitch 1..12

    // Keeps name as the user's spelling of its pitch.
    void Remember(NoteName name);
    bool Neutral() const { return side == Side::Either && !key; }
};

// The root of a chord (minor: the chord's third is minor) spelt as s says.
NoteName SpellRoot(int pitch, bool minor, const Spelling& s);
// A single note spelt as s says; nobody's spelling falls back on the
// program's own sharps.
NoteName SpellNote(int pitch, const Spelling& s);
// A pitch with only sharps or only flats, no double accidentals.
NoteName SpellSide(int pitch, bool flats);

// Every pitch 1..12 as SpellNote writes it, for texts that name notes alone.
std::array<std::string, 13> NoteTexts(const Spelling& s);

} // namespace Book
