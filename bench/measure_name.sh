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

now_ns() { date +%s%N; }
# The best of the rounds, in nanoseconds, of a command reading the lines.
best_ns() {
    local best="" start end r
    for ((r = 0; r < rounds; ++r)); do
        start=$(now_ns)
        "$@" >/dev/null
        end=$(now_ns)
        if [ -z "$best" ] || [ $((end - start)) -lt "$best" ]; then best=$((end - start)); fi
    done
    echo "$best"
}
report() { # report NAME NANOSECONDS
    awk -v name="$1" -v ns="$2" -v l="$lines" \
        'BEGIN { printf "%-40s %9.1f ms %9.3f us/line\n", name, ns / 1e6, ns / l / 1e3 }'
}

echo "input: $lines lines, $distinct different (every note set over each of its notes)"
ours=$(best_ns sh -c '"$0" name <"$1"' "$cli" "$workdir/lines.txt")
report "sorvanto-cli name (whole process)" "$ours"
if [ -f "$modules/tonal/package.json" ] && command -v node >/dev/null; then
    tonal_rounds=$(( rounds < 3 ? rounds : 3 ))
    theirs=$(rounds=$tonal_rounds best_ns node "$here/bench/tonal_detect.js" "$modules" "$workdir/lines.txt")
    report "tonal Chord.detect (node, whole process)" "$theirs"
    awk -v a="$theirs" -v b="$ours" 'BEGIN { printf "sorvanto-cli name is %.0f times as fast as tonal\n", a / b }'
else
    echo "tonal is not installed (scripts/checkers.sh installs it): its figure is left out"
fi
