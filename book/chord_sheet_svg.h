// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "logic/mutedsearch.h"

#include <string>
#include <vector>

// A chord sheet: the diagrams of a song's chords in the order they are first
// played, six to a row under the song's title, as one SVG page drawn as the
// chord boxes of chorddiagram.h are, the fingers from the hand analysis.
namespace Book {

struct SheetChord {
    std::string name;       // UTF-8
    Logic::Fingering frets; // counted from the nut, or from the capo
};

// title may be empty; then the page has none. capo, when above 0, is noted
// under the title.
std::string ChordSheetSvg(const std::string& title, int capo,
                          const std::vector<SheetChord>& chords);

} // namespace Book
