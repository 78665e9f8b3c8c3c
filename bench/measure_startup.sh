#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time of the built program on a private X screen: from process
# start until the screen shows the main window's complete first picture,
# median of several runs. Sound goes to SDL's dummy driver.
#   bench/measure_startup.sh [RUNS]      (BUILD_DIR picks another build folder)
set -euo pipefail
# shellcheck source=bench/xscreen.sh
source "$(dirname "$0")/xscreen.sh"
need Xvfb
need_build sorvanto startup_probe

start_screen 1920x1200
export SDL_AUDIODRIVER=dummy
"$build/bin/startup_probe" --runs "${1:-11}" "$build/bin/sorvanto" "$data"
