// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/songs/chordpro_define.h"
#include "book/symbols/spelling.h"
#include "cli/command.h"
#include "logic/chordsearch.h"
#include "model/instrument.h"
#include "model/neck.h"

#include <string>

// Fingerings as ChordPro chord definitions, which songbook programs import:
//   {define: NAME base-fret B frets F6 F5 F4 F3 F2 F1}
// B is the first fret the diagram shows, each F a string's fret counted from
// it (absolute fret - B + 1), 0 for open and x for not played, string 6 first
// (the highest-numbered string of another instrument, one F a string).
namespace Cli {

// The define line of frets on strings strings named name (UTF-8), with the
// fingers of the hand analysis unless the command's --no-fingers leaves them
// out.
std::string ChordProDefine(const std::string& name, const Logic::Fingering& frets,
                           Book::DefineFingers fingers, int strings = Neck::kStrings);
// The define's fingers as --no-fingers asks.
Book::DefineFingers DefineFingersOf(const Args& args);
// --no-fingers, for a command's option list.
Option NoFingersOption();

// The first conventional reading of what frets sound on the instrument as it
// sounds (with the capo on) over its lowest note (C, C/G, Am7), spelt as
// spelling says, in UTF-8.
std::string ChordProName(const Logic::Fingering& frets, const Instruments::Instrument& sounding,
                         const Book::Spelling& spelling = {});

// That reading's name and the root (1..12) it reads; the program's own name
// and the bass when no reading fits, root 0 when no string sounds.
struct ChordNaming {
    std::string name;
    int root = 0;
};
ChordNaming NameOfFingering(const Logic::Fingering& frets, const Instruments::Instrument& sounding,
                            const Book::Spelling& spelling = {});

} // namespace Cli
