// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/fingering/ranking.h"
#include "cli/command.h"
#include "cli/music_args.h"
#include "model/instrument.h"
#include "model/neck.h"

#include <optional>
#include <string>
#include <vector>

// The arguments of the commands that rank fingerings or play with a capo.
namespace Cli {

// --capo C, 1 to 11 (0 for none); 0 without it. A bad value is a usage error.
int CapoOption(const Args& args);

// The open notes with the capo on: the tuning moved up capo frets.
std::array<int, 7> TuningWithCapo(const std::array<int, 7>& tuning, int capo);

// The chord given (a symbol or notes) as the ranking takes it, its bass
// spelt as --key, --flats or --sharps say. Fewer than two notes is a usage
// error.
Book::ChordToRank ChordToRankOf(const ChordArgs& chord, const Args& args);

// The instrument (as InstrumentOrUsageError reads it), --capo and
// --max-fret as ranking options.
Book::RankOptions RankOptionsOf(const Args& args, const Instruments::Instrument& instrument);

// A ranked fingering as best prints it: "x 3 2 0 1 0  cost 3.0: open
// position, 3 fingers, root in the bass", one fret a string of the instrument.
std::string RankedLine(const Book::RankedFingering& f, int strings = Neck::kStrings);

// The options --capo, --max-fret and --key share.
Option CapoOptionHelp();

} // namespace Cli
