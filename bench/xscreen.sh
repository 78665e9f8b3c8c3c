# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the measuring scripts: a private Xvfb screen that goes away with
# the script, and the folders of a build.

build="${BUILD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build}"
# shellcheck disable=SC2034 # read by the scripts that source this
data="$build/share/sorvanto"
workdir="$(mktemp -d /tmp/sorvanto-measure-XXXXXX)"
pids=()

cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# start_screen WIDTHxHEIGHT: Xvfb on a free display, DISPLAY pointed at it.
start_screen() {
    local size="${1:-1920x1200}" fifo="$workdir/displayfd" n=""
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" 2>"$workdir/xvfb.log" &
    pids+=($!)
    read -r -t 10 n <"$fifo" || true
    if [ -z "$n" ]; then
        echo "Xvfb did not start:" >&2
        cat "$workdir/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY=":$n"
    export XDG_RUNTIME_DIR="$workdir/run"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    unset WAYLAND_DISPLAY XAUTHORITY
    export QT_QPA_PLATFORM=xcb
}

need() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "needs $tool (scripts/setup.sh installs it)" >&2
            exit 1
        fi
    done
}

# shellcheck source=bench/build.sh
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"
need_build() {
    bench_build "$@"
}
