#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command-line tool as whole processes, side by side with a C++ program
# that only prints a line (cli_baseline): the time per run of a few commands
# and the ratio to the baseline, then `name` over standard input in lines per
# second. Each figure is the best of several rounds.
#   bench/measure_cli.sh [RUNS]      (BUILD_DIR picks another build folder;
#                                     LINES sets the size of the name input)
set -euo pipefail
build="${BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build}"
cli="$build/bin/sorvanto-cli"
baseline="$build/bin/cli_baseline"
data="$build/share/sorvanto"
runs="${1:-200}"
rounds=5
lines="${LINES:-1000000}"
for f in "$cli" "$baseline"; do
    [ -x "$f" ] || { echo "build $f first" >&2; exit 1; }
done
workdir="$(mktemp -d /tmp/sorvanto-measure-XXXXXX)"
trap 'rm -rf "$workdir"' EXIT
cd "$data"

now_ns() { date +%s%N; }

# Microseconds per run of the command, the best mean of the rounds.
per_run() {
    local best="" r i start end us
    for ((r = 0; r < rounds; ++r)); do
        start=$(now_ns)
        for ((i = 0; i < runs; ++i)); do "$@" >/dev/null; done
        end=$(now_ns)
        us=$(((end - start) / runs / 1000))
        if [ -z "$best" ] || [ "$us" -lt "$best" ]; then best=$us; fi
    done
    echo "$best"
}

printf '%-28s %10s %8s\n' "process" "us/run" "ratio"
base_us=$(per_run "$baseline")
printf '%-28s %10d %8s\n' "baseline (prints a line)" "$base_us" "1.00"
while IFS= read -r cmd; do
    # shellcheck disable=SC2086 # the command's words
    us=$(per_run "$cli" $cmd)
    printf '%-28s %10d %8s\n' "$cmd" "$us" "$(awk -v a="$us" -v b="$base_us" 'BEGIN { printf "%.2f", a / b }')"
done <<'COMMANDS'
name C E G
check chords.cfg
positions C E G
COMMANDS

# Note sets of three to five notes, the same every time.
awk -v n="$lines" 'BEGIN {
    split("C C# Db D D# Eb E F F# Gb G G# Ab A A# Bb B", names, " ");
    seed = 1;
    for (i = 0; i < n; ++i) {
        seed = (seed * 1103515245 + 12345) % 2147483648; k = 3 + seed % 3; line = "";
        for (j = 0; j < k; ++j) {
            seed = (seed * 1103515245 + 12345) % 2147483648;
            line = line (j ? " " : "") names[1 + int(seed / 65536) % 17];
        }
        print line;
    }
}' >"$workdir/notes.txt"
best=""
for ((r = 0; r < rounds; ++r)); do
    start=$(now_ns)
    "$cli" name <"$workdir/notes.txt" >/dev/null
    end=$(now_ns)
    ns=$((end - start))
    if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
done
awk -v l="$lines" -v ns="$best" 'BEGIN {
    printf "name over standard input: %d lines in %.1f ms, %.2f million lines/s\n", l, ns / 1e6, l / (ns / 1e9) / 1e6
}'
