// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/app.h"

namespace App {
std::function<void(const std::string&)> showMessage;
}
