// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/searchrules.h"
#include "model/instrument.h"
#include "model/noteset.h"

#include <array>
#include <vector>

// The fingering search as a function of its inputs: every placement of the
// bass (root on one string at one fret) that has fingerings, with them, in
// the order the Right arrow visits them. The window's arrows browse its
// result; the command line and the chord book call it directly.
namespace Logic {

// The window's search keeps this many fingerings of one placement at most.
constexpr int kMaxPositions = 500;

struct SearchInput {
    NoteSet notes;
    int root = 0; // the note in the bass, 1..12
    // The open note (1..12) of each string, string 1 (the highest) first:
    // six for the program's guitar, up to Instruments::kMaxStrings.
    std::vector<int> tuning;
    // Another instrument than the program's guitar: the open pitch of each
    // string (MIDI numbers, string 1 first) and the fret it starts at (the
    // banjo's short fifth string, 5), and the neck's last fret. Empty for the
    // guitar, whose strings below the bass stay unplayed. On a re-entrant
    // tuning (a string above the one numbered below it, as the ukulele's high
    // G) the bass is the lowest pitch: a string below it may sound a higher
    // note, and no string may sound lower.
    std::vector<int> pitches;
    std::vector<int> firstfrets;
    int frets = Globals::kFrets;
    bool filter = false; // leave out what the F key's filter drops
    // Upper strings may also stay unplayed (x3x010 for C major), as long as
    // every chord note still sounds.
    bool mutedupper = false;
    // A chord of two notes (a power chord) gets the shapes that sound both,
    // any upper string unplayed; the window's own search finds none.
    bool twonotes = false;
    // The highest fret a wanted shape reaches: the placements of the bass
    // above it and the hand spans starting above it are not searched, as all
    // they would add reaches higher. Shapes of lower spans may still reach
    // past it.
    int reach = Globals::kFrets;
    bool operator==(const SearchInput&) const = default;
};

struct ChordPlacement {
    int bassstring = 0;
    int bassfret = 0;
    // The fingerings the window's search finds here, in its order, up to
    // kMaxPositions; then, with mutedupper, those with a muted upper string,
    // in the same counter order with "not played" as the last value of each
    // string.
    std::vector<Fingering> positions;
    int owncount = 0; // how many of positions lead: the window's own
};

// Every placement with fingerings: frets up from 0, within a fret from the
// lowest string up.
std::vector<ChordPlacement> SearchChord(const SearchInput& input);

// The input for an instrument: its open notes, pitches, short strings and frets.
SearchInput InstrumentSearchInput(const Instruments::Instrument& instrument);

// One placement of the bass, searched as SearchChord searches each.
ChordPlacement SearchPlacement(const SearchInput& input, int bassstring, int bassfret);

// The open notes of a six-string tuning kept as tuning[1..6].
std::vector<int> OpenNotes(const std::array<int, 7>& tuning);

} // namespace Logic
