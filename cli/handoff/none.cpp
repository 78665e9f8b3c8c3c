// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli-pdf holds every command: nothing is handed on.
#include "cli/handoff/handoff.h"

namespace Cli {

void HandOff(char**) {}

} // namespace Cli
