// SPDX-License-Identifier: GPL-3.0-or-later
// sorvanto-cli, without the printing commands: they are handed on.
#include "cli/handoff/handoff.h"

#include "model/datafolder.h"

#include <unistd.h>

#include <string>

namespace Cli {

void HandOff(char** argv) {
    const std::string bin = DataFolder::ProgramFolder();
    if (bin.empty()) return;
    const std::string printing = bin + "/../libexec/sorvanto-cli-pdf";
    if (::access(printing.c_str(), X_OK) != 0) return;
    ::execv(printing.c_str(), argv); // returns only on a failure
}

} // namespace Cli
