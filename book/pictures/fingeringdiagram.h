// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "book/pictures/chorddiagram.h"
#include "book/symbols/spelling.h"
#include "logic/chordsearch.h"
#include "model/instrument.h"
#include "model/noteset.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// A fingering made into the chord box that draws it: finger numbers and
// barres from the hand analysis, the notes or the chord tones in the dots.
namespace Book {

// What the dots of a picture show.
enum class DotLabels { Fingers, Notes, Intervals, None };

// "fingers", "notes", "intervals" or "none".
std::optional<DotLabels> ReadDotLabels(std::string_view text);

struct FingeringView {
    DotLabels labels = DotLabels::Fingers;
    int capo = 0; // frets are counted from it, and the notes sound above it
    bool lefthanded = false;
    Instruments::Instrument instrument;    // as tuned, capo not counted
    std::array<std::string, 13> notenames; // how each note 1..12 is written
    int root = 0;                          // the chord's root (1..12) for the intervals
    // The root as the name writes it: the notes in the dots are then spelt
    // from it as chord tones (Bb7: Bb D F Ab), else as notenames has them.
    std::optional<NoteName> rootname;
};

// The diagram of frets (by string 1..strings: -1 not played, 0 open, else the
// fret counted from the capo) titled name. The tuning is written under the
// strings when it is not the instrument's usual one.
ChordDiagram DiagramOfFingering(const Logic::Fingering& frets, const std::string& name,
                                const FingeringView& view);

} // namespace Book
