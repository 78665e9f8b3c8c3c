// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/chord_spacing.h"

#include <algorithm>

namespace Print {

// Walks the chords once from the left, carrying each shift forward: names 30 wide at 0 and 20 with
// a gap of 4 get shifts 0 and 14.
std::vector<double> SpreadChords(const std::vector<double>& x, const std::vector<double>& widths,
                                 double gap) {
    std::vector<double> shifts(x.size(), 0.0);
    for (std::size_t i = 1; i < x.size(); ++i) {
        const double previousend = x[i - 1] + shifts[i - 1] + widths[i - 1] + gap;
        shifts[i] = std::max(shifts[i - 1], previousend - x[i]);
    }
    return shifts;
}

} // namespace Print
