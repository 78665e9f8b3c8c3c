// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/readingstip.h"

#include "logic/readings.h"
#include "model/cp1252.h"
#include "model/globals.h"

#include <QRect>

namespace {

// The Chord and Inversion boxes, as drawn.
const QRect kChordBox(408, 370, 271, 31);
const QRect kInversionBox(408, 423, 271, 31);

} // namespace

TipText ReadingsTipAt(int x, int y) {
    using namespace Globals;
    if (mode != 1) return {};
    const QRect box = kChordBox.contains(x, y) ? kChordBox : kInversionBox;
    if (!box.contains(x, y)) return {};
    const std::string tip = Logic::ReadingsTooltip(chordset, root);
    return {QString::fromStdString(Cp1252::ToUtf8(tip)).trimmed(), box};
}
