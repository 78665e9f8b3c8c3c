// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/chordsearch.h"
#include "model/neck.h"

#include <optional>
#include <string>
#include <string_view>

// ChordPro chord definitions, as songbook programs read them:
//   {define: NAME base-fret B frets F6 F5 F4 F3 F2 F1}
// B is the fret of the diagram's top row, each F a string's fret counted from
// it (absolute fret - B + 1), 0 for open and x for not played, string 6 first
// (on another instrument its highest-numbered string, as many as it has).
// Frets are counted from the nut, or from the capo when there is one.
namespace Book {

// The readers songbook makers use take a base fret and each fret as one digit
// (a define with "base-fret 10" is silently dropped by some), and draw four
// fret rows below the base fret. A define keeps within both.
constexpr int kMaxDefineBaseFret = 9;
constexpr int kDefineFretRows = 4;

// The base fret of a define of frets on strings 1..strings: 1 while the shape
// fits the first four frets with an open string sounding, else its lowest
// pressed fret.
int DefineBaseFret(const Logic::Fingering& frets, int strings = Neck::kStrings);

// Whether frets can be written as a define every reader takes and draws.
bool FitsDefine(const Logic::Fingering& frets, int strings = Neck::kStrings);

// Whether a define names the finger of each string after its frets:
//   ... frets 3 2 0 0 0 3 fingers 2 1 0 0 0 3
// (0 for an open string, x for one not played). Newer readers draw them;
// chordii takes a define with them for a syntax error and drops it.
enum class DefineFingers { Without, With };

// The value of the define directive, "NAME base-fret B frets ..." and, when
// asked for and a hand can hold the shape, "fingers ...", for frets that
// FitsDefine: one fret (and finger) a string, the highest-numbered string
// first, as many as the instrument has (four for a ukulele). The fingers are
// the hand analysis's.
std::string DefineValue(std::string_view name, const Logic::Fingering& frets, DefineFingers fingers,
                        int strings = Neck::kStrings);

// The whole directive, "{define: VALUE}", with no line end.
std::string DefineDirective(std::string_view name, const Logic::Fingering& frets,
                            DefineFingers fingers, int strings = Neck::kStrings);

// "{capo: C}", with no line end.
std::string CapoDirective(int capo);

// What a define's value names and holds: the name, and the frets counted from
// the nut (or capo). Nothing for a value this cannot read.
struct ReadDefine {
    std::string name;
    std::optional<Logic::Fingering> frets; // only when base-fret and a fret a string are given
};
// Reads the frets of an instrument of strings strings.
std::optional<ReadDefine> ReadDefineValue(std::string_view value, int strings = Neck::kStrings);

} // namespace Book
