#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `sorvanto-cli name` over standard input against tonal's Chord.detect (the
# npm package tonal, installed by scripts/checkers.sh), both as whole
# processes on the same input: every note set of one to twelve notes over
# each of its notes as the bass, 24,576 different lines, the bass first and
# the other notes upwards from it. Each process runs in turn, round after
# round; the figure of each is its best round.
#   bench/measure_name.sh [ROUNDS]     (BUILD_DIR picks another build folder)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build}"
cli="$build/bin/sorvanto-cli"
modules="$here/.checkers/node_modules"
rounds="${1:-10}"
[ -x "$cli" ] || { echo "build $cli first" >&2; exit 1; }
workdir="$(mktemp -d /tmp/sorvanto-measure-XXXXXX)"
trap 'rm -rf "$workdir"' EXIT

awk 'BEGIN {
    split("C C# D D# E F F# G G# A A# B", names, " ");
    for (mask = 1; mask < 4096; ++mask)
        for (bass = 0; bass < 12; ++bass) {
            if (int(mask / 2 ^ bass) % 2 == 0) continue;
            line = names[bass + 1];
            for (up = 1; up < 12; ++up) {
                p = (bass + up) % 12;
                if (int(mask / 2 ^ p) % 2) line = line " " names[p + 1];
            }
            print line;
        }
}' >"$workdir/lines.txt"
lines=$(wc -l <"$workdir/lines.txt")
distinct=$(sort -u "$workdir/lines.txt" | wc -l)

# The best of the rounds of a command reading the lines: the time it took
# and the processor time it used (user and system), in milliseconds, as
# "WALL CPU". A loaded machine stretches the first more than the second.
best_ms() {
    local best="" cpu="" r t
    local TIMEFORMAT="%3R %3U %3S"
    for ((r = 0; r < rounds; ++r)); do
        t=$({ time "$@" <"$workdir/lines.txt" >/dev/null 2>&1; } 2>&1)
        read -r wall user sys <<<"$t" # in seconds
        best=$(awk -v a="$best" -v b="$wall" 'BEGIN { b *= 1000; print (a == "" || b < a) ? b : a }')
        cpu=$(awk -v a="$cpu" -v b="$user" -v c="$sys" \
            'BEGIN { b = (b + c) * 1000; print (a == "" || b < a) ? b : a }')
    done
    echo "$best $cpu"
}
report() { # report NAME "WALL CPU"
    awk -v name="$1" -v t="$2" -v l="$lines" 'BEGIN {
        split(t, f, " ");
        printf "%-40s %9.1f ms %8.3f us/line   (processor time %.1f ms, %.3f us/line)\n",
            name, f[1], f[1] * 1000 / l, f[2], f[2] * 1000 / l }'
}

echo "input: $lines lines, $distinct different (every note set over each of its notes)"
ours=$(best_ms "$cli" name)
report "sorvanto-cli name (whole process)" "$ours"
if [ -f "$modules/tonal/package.json" ] && command -v node >/dev/null; then
    tonal_rounds=$(( rounds < 3 ? rounds : 3 ))
    theirs=$(rounds=$tonal_rounds best_ms node "$here/bench/tonal_detect.js" "$modules" /dev/stdin)
    report "tonal Chord.detect (node, whole process)" "$theirs"
    awk -v a="$theirs" -v b="$ours" 'BEGIN {
        split(a, x, " "); split(b, y, " ");
        printf "sorvanto-cli name is %.0f times as fast as tonal (%.0f times in processor time)\n",
            x[1] / y[1], x[2] / (y[2] > 0 ? y[2] : 0.001) }'
else
    echo "tonal is not installed (scripts/checkers.sh installs it): its figure is left out"
fi
