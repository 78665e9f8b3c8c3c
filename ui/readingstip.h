// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "ui/canvastip.h"

// The tooltip over the Chord and Inversion boxes: how a chord book would
// read the current chord (its first three conventional readings), beside the
// program's own names in the boxes. Empty elsewhere, in scale mode and when
// no reading fits.
TipText ReadingsTipAt(int x, int y);
