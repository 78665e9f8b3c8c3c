// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/symbols/spelling.h"
#include "logic/chordqualities.h"
#include "model/noteset.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Chord symbols as chord books and lead sheets write them: Cmaj7/G, Bb7sus4,
// F#m7b5, C5, Am(add9), C7(b9,#11), D/C.
namespace Book {

// A degree of a chord above its root: the 9th (number 9) is 14 semitones up,
// the b3 three, the bb7 of a diminished 7th nine.
struct SymbolDegree {
    int number = 1;
    int semitones = 0;
    bool operator==(const SymbolDegree&) const = default;
};

struct ChordSymbol {
    std::string text;                  // the symbol as written
    NoteName root;                     // as written
    std::string quality;               // what follows the root, as written: "maj7", "m7b5"
    std::vector<SymbolDegree> degrees; // from the root up; the root first
    NoteSet notes;                     // every note, the bass included (pitches 1..12)
    int bass = 0;                      // the slash bass, else the root
    std::optional<NoteName> slash;     // the bass as written after the slash
    NoteSet omittable;                 // what a voicing may leave out: the fifth, as a rule
    // The quality of the shared table with these degrees, or nullptr for one
    // it does not list (stacked alterations, no3).
    const Logic::ChordQuality* known = nullptr;

    int Root() const { return root.Pitch(); }
    // Whether the chord has a minor third (spells its root as a minor key would).
    bool Minor() const;
    // The notes a guitarist may leave out; the root too for a rootless voicing.
    NoteSet MayOmit(bool rootless) const;
};

// A symbol read, or why it could not be read ("Cmaj7#12: cannot read '#12'
// after 'Cmaj7'").
struct SymbolReading {
    std::optional<ChordSymbol> symbol;
    std::string error;
};

SymbolReading ReadChordSymbol(std::string_view text);

// The symbol's notes: the bass first, then the chord's other notes up from
// the root in the order of their degrees, spelt from the root as spelling
// writes it (Bb7: Bb D F Ab; Cdim7: C Eb Gb Bbb; C/E: E C G).
std::vector<NoteName> SpellSymbolNotes(const ChordSymbol& symbol, const Spelling& spelling);

// The symbol with its root and bass spelt as spelling writes them; the
// quality stays as written (Bb7 with --sharps is A#7).
std::string SymbolText(const ChordSymbol& symbol, const Spelling& spelling);

// The symbol moved by semitones (either way, any amount), its root and bass
// spelt for spelling (a key, a side, or the smaller signature).
ChordSymbol TransposeSymbol(const ChordSymbol& symbol, int semitones, const Spelling& spelling);

} // namespace Book
