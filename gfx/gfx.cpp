// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/gfx.h"

namespace Gfx {

// The one drawing target, null at first; until it is set, CopyRect does nothing.
Surface* canvas = nullptr;

void CopyRect(int dl, int dt, int dr, int db, int sl, int st, int sr, int sb) {
    if (canvas) canvas->CopyRect(dl, dt, dr, db, sl, st, sr, sb);
}

} // namespace Gfx
