#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The README's pictures of the main window: the built program on a private X
# screen at desktop scale 1 and 2, written to docs/main-window-1x.png and
# docs/main-window-2x.png.
#   tools/screenshots.sh      (BUILD_DIR picks another build folder)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=bench/xscreen.sh
source "$here/bench/xscreen.sh"
need Xvfb xdotool xwd convert
need_build sorvanto
cd "$data"
start_screen 2400x1600

for scale in 1 2; do
    QT_SCALE_FACTOR=$scale SDL_AUDIODRIVER=dummy "$build/bin/sorvanto" >"$workdir/program.log" 2>&1 &
    pid=$!
    pids+=("$pid")
    main=$(timeout 10 xdotool search --sync --name '^Sorvanto 32$' | head -1)
    about=$(timeout 10 xdotool search --sync --name '^About$' | head -1)
    sleep 1
    timeout 5 xdotool windowfocus --sync "$about"
    xdotool key Return # OK on the About box
    timeout 5 xdotool windowfocus --sync "$main"
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$main")"
    # shellcheck disable=SC2153 # set by the eval above
    xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage \
        "$here/docs/main-window-${scale}x.png"
    echo "docs/main-window-${scale}x.png: ${WIDTH}x${HEIGHT}"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
done
