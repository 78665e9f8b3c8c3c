// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/readingstip.h"

#include "gfx/board.h"
#include "logic/readings.h"
#include "model/cp1252.h"
#include "model/globals.h"

QString ReadingsTipAt(int x, int y) {
    using namespace Globals;
    if (mode != 1) return QString();
    if (!Board::kChordBox.Contains(x, y) && !Board::kInversionBox.Contains(x, y)) return QString();
    const std::string tip = Logic::ReadingsTooltip(chordset, root);
    return QString::fromStdString(Cp1252::ToUtf8(tip)).trimmed();
}
