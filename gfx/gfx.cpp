// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/gfx.h"

#include <QRect>

namespace Gfx {

Canvas* canvas = nullptr;

void CopyRect(int dl, int dt, int dr, int db, int sl, int st, int sr, int sb) {
    if (!canvas) return;
    canvas->CopyRect(QRect(dl, dt, dr - dl, db - dt), QRect(sl, st, sr - sl, sb - st));
}

} // namespace Gfx
