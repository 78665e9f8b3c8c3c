// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/keys.h"

#include "gfx/gfx.h"
#include "model/globals.h"

namespace Logic {

void DarkenKeyboard() {
    using namespace Globals;
    for (int k = 1; k <= kKeys; ++k) {
        // Tests keyon before clearing it, so keys that are already dark are not redrawn.
        if (keyon[k]) Gfx::UnlightKey(k);
        keyon[k] = 0;
    }
}

} // namespace Logic
