// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/scale.h"

namespace Logic {

void ShowScale() {}

} // namespace Logic
