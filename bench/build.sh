# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the measuring scripts: builds what they run in the build folder
# ($build), with the benchmarks turned on, as a plain build leaves them out.
bench_build() {
    local here
    here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
    cmake -S "$here" -B "$build" -DSORVANTO_BENCH=ON >/dev/null
    cmake --build "$build" --parallel "$(nproc)" --target "$@" samples >/dev/null
}
