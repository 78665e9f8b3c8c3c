// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/datafolder.h"

#include "model/datafolder.h"

#include <filesystem>
#include <system_error>

// Changes the process's current directory; an empty choice or a failed change leaves it as it was.
void ChooseWorkingFolder() {
    const std::string data = DataFolder::Choose();
    std::error_code ec;
    if (!data.empty()) std::filesystem::current_path(data, ec);
}
