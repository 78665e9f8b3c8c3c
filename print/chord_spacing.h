// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <vector>

// Chords over a lyric line never overlap: where a chord would start before
// the one ahead of it has ended (and a gap after it), the lyric line is
// spaced out before the chord's character, as songbook programs do.
namespace Print {

// How far each chord and the lyrics from its character on move right, for
// chords whose characters stand at x (in order, from the line's start) and
// whose names are widths wide. Never decreasing; 0 where nothing collides.
std::vector<double> SpreadChords(const std::vector<double>& x, const std::vector<double>& widths,
                                 double gap);

} // namespace Print
