#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command-line tool as whole processes, side by side with a C++ program
# that only prints a line (cli_baseline): the time per run of a few commands
# and the ratio to the baseline, then `name` over standard input in lines per
# second. The processes take turns, round after round; the throughput is the
# best of the rounds.
#   bench/measure_cli.sh [RUNS]      (runs of each process per round;
#                                     BUILD_DIR picks another build folder;
#                                     LINES sets the size of the name input)
set -euo pipefail
build="${BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build}"
cli="$build/bin/sorvanto-cli"
baseline="$build/bin/cli_baseline"
data="$build/share/sorvanto"
runs="${1:-100}"
rounds=5
lines="${LINES:-1000000}"
# shellcheck source=bench/build.sh
source "$(dirname "$0")/build.sh"
bench_build sorvanto-cli cli_baseline
workdir="$(mktemp -d /tmp/sorvanto-measure-XXXXXX)"
trap 'rm -rf "$workdir"' EXIT
cd "$data"

now_ns() { date +%s%N; }

# The processes, the baseline first; each is timed in turn, round after
# round, so that a change in the machine's load falls on all of them alike.
names=("baseline (prints a line)" "name C E G" "check chords.cfg" "positions C E G" "best C"
    "best -n 3 C13" "best --capo 2 F#m7b5")
commands=("$baseline" "$cli name C E G" "$cli check chords.cfg" "$cli positions C E G" "$cli best C"
    "$cli best -n 3 C13" "$cli best --capo 2 F#m7b5")
totals=(0 0 0 0 0 0 0)
for ((r = 0; r < rounds; ++r)); do
    for k in "${!commands[@]}"; do
        start=$(now_ns)
        # shellcheck disable=SC2086 # the command's words
        for ((i = 0; i < runs; ++i)); do ${commands[$k]} >/dev/null; done
        end=$(now_ns)
        totals[k]=$((totals[k] + end - start))
    done
done
printf '%-28s %10s %8s\n' "process" "us/run" "ratio"
for k in "${!commands[@]}"; do
    awk -v name="${names[$k]}" -v t="${totals[$k]}" -v b="${totals[0]}" -v n=$((runs * rounds)) \
        'BEGIN { printf "%-28s %10.0f %8.2f\n", name, t / n / 1000, t / b }'
done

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
