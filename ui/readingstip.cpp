// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/readingstip.h"

#include "gfx/board.h"
#include "logic/readings.h"
#include "model/cp1252.h"
#include "model/globals.h"

#include <QRect>

namespace {

// Builds the tooltip for a point: in chord mode, over either name box, it pairs the readings of
// the current chord with that box's rectangle.
QRect AsRect(const Board::Box& b) {
    return QRect(b.left, b.top, b.Width(), b.Height());
}

} // namespace

TipText ReadingsTipAt(int x, int y) {
    using namespace Globals;
    if (mode != Mode::Chord) return {};
    const Board::Box& box =
        Board::kChordBox.Contains(x, y) ? Board::kChordBox : Board::kInversionBox;
    // The inversion box is also the fallback choice, so points outside both end here.
    if (!box.Contains(x, y)) return {};
    const std::string tip = Logic::ReadingsTooltip(chordset, root);
    return {QString::fromStdString(Cp1252::ToUtf8(tip)).trimmed(), AsRect(box)};
}
