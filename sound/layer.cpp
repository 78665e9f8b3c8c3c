// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/layer.h"

#include "sound/sdllayer.h"

namespace Midas {

namespace {
// Hands out the layer given to SetLayer, or else a single SdlLayer built on first need.
SoundLayer* installed = nullptr;
}

SoundLayer& Layer() {
    static SdlLayer real;
    return installed ? *installed : real;
}

void SetLayer(SoundLayer* layer) {
    installed = layer;
}

} // namespace Midas
