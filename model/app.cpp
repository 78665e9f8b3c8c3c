// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/app.h"

#include <cstdlib>

namespace App {
// Defines the application hooks; showMessage starts empty, so ShowMessage does nothing until one
// is installed.
std::function<void(const std::string&)> showMessage;
std::function<void(int)> terminate = [](int status) { std::exit(status); };
} // namespace App
