#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# sorvanto-cli song as a whole process on a 300-line song with 40 different
# chords, side by side with a C++ program that only prints a line
# (cli_baseline): milliseconds per run, the best mean of several rounds, for
# the song as it is, moved to another key, and with its chord sheet.
#   bench/measure_song.sh [RUNS]      (BUILD_DIR picks another build folder)
set -euo pipefail
build="${BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build}"
cli="$build/bin/sorvanto-cli"
baseline="$build/bin/cli_baseline"
runs="${1:-50}"
rounds=5
# shellcheck source=bench/build.sh
source "$(dirname "$0")/build.sh"
bench_build sorvanto-cli cli_baseline
workdir="$(mktemp -d /tmp/sorvanto-measure-XXXXXX)"
trap 'rm -rf "$workdir"' EXIT
song="$workdir/song.cho"

# Forty chords, four to a lyric line, a grid line now and then; the same
# song every time.
awk 'BEGIN {
    n = split("C G Am F Dm Em E7 A7 D7 G7 Cmaj7 Fmaj7 Am7 Dm7 Em7 Bm Bb Eb Ab Db " \
              "F#m C#m G#m Bm7b5 Gsus4 Dsus2 Asus4 Cadd9 E5 A5 D5 G/B C/E D/F# " \
              "Am/G F/C Bb6 Ebmaj7 Fm6 Cdim7", chords, " ");
    print "{title: Forty Chords}"; print "{artist: The Benchmark}"; print "{key: C}"; print "";
    for (line = 5; line <= 300; ++line) {
        if (line % 25 == 0) { print "{start_of_verse}"; continue }
        if (line % 25 == 1) { print "{end_of_verse}"; continue }
        if (line % 37 == 0) {
            printf "| %s . . . | %s . %s . |\n", chords[1 + line % n], chords[1 + (line + 7) % n], chords[1 + (line + 11) % n];
            continue
        }
        printf "[%s]Some words [%s]on the line [%s]number %d, [%s]sung\n",
            chords[1 + line % n], chords[1 + (line * 3) % n], chords[1 + (line * 7) % n], line,
            chords[1 + (line * 11) % n];
    }
}' >"$song"
echo "song: $(wc -l <"$song") lines, $(grep -o '\[[^]*][^]]*\]' "$song" | sort -u | wc -l) different chords"

now_ns() { date +%s%N; }

# Milliseconds per run of the command (to two decimals), the best mean of the rounds.
per_run() {
    local best="" r i start end ns
    for ((r = 0; r < rounds; ++r)); do
        start=$(now_ns)
        for ((i = 0; i < runs; ++i)); do "$@" >/dev/null; done
        end=$(now_ns)
        ns=$(((end - start) / runs))
        if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
    done
    awk -v ns="$best" 'BEGIN { printf "%.2f", ns / 1e6 }'
}

printf '%-40s %10s\n' "process" "ms/run"
printf '%-40s %10s\n' "baseline (prints a line)" "$(per_run "$baseline")"
printf '%-40s %10s\n' "song SONG" "$(per_run "$cli" song "$song")"
printf '%-40s %10s\n' "song --transpose 3 SONG" "$(per_run "$cli" song --transpose 3 "$song")"
printf '%-40s %10s\n' "song --tuning D,A,D,G,A,D --capo 2" \
    "$(per_run "$cli" song --tuning D,A,D,G,A,D --capo 2 "$song")"
printf '%-40s %10s\n' "song --svg SHEET SONG" "$(per_run "$cli" song --svg "$workdir/sheet.svg" "$song")"
echo "goal: within 50 ms a run"
