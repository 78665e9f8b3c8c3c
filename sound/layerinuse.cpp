// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/layer.h"

#include "sound/mixerlayer.h"

namespace Sound {

namespace {
// Chooses the layer at each call: the one from SetLayer, then the one from SetRealLayer, else a
// mixer layer built on first need.
SoundLayer* installed = nullptr;
SoundLayer* real = nullptr;
} // namespace

SoundLayer& Layer() {
    if (installed) return *installed;
    if (real) return *real;
    static MixerLayer withoutDevice;
    return withoutDevice;
}

void SetLayer(SoundLayer* layer) {
    installed = layer;
}

void SetRealLayer(SoundLayer* layer) {
    real = layer;
}

} // namespace Sound
