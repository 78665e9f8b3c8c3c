#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# sorvanto-cli songbook as a whole process, side by side with a C++ program
# that only prints a line (cli_baseline): a 300-line song with 40 different
# chords printed alone, and a book of 100 such songs, each a different song
# (its own title, words and chords), with its contents page. Milliseconds per
# run (the wall clock, and the processor time user + system), the best mean
# of several rounds; the pages made are counted. The machine's load shows in
# the baseline: a loaded machine stretches every figure.
#   bench/measure_songbook.sh [RUNS]      (BUILD_DIR picks another build folder)
set -euo pipefail
build="${BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build}"
cli="$build/bin/sorvanto-cli"
baseline="$build/bin/cli_baseline"
runs="${1:-10}"
rounds=3
# shellcheck source=bench/build.sh
source "$(dirname "$0")/build.sh"
bench_build sorvanto-cli cli_baseline
workdir="$(mktemp -d /tmp/sorvanto-measure-XXXXXX)"
trap 'rm -rf "$workdir"' EXIT

# Song k: forty chords, four to a lyric line, each song starting elsewhere in
# the list; verses, a chorus, a comment, a grid line now and then and a tab.
make_song() {
    awk -v k="$1" 'BEGIN {
        n = split("C G Am F Dm Em E7 A7 D7 G7 Cmaj7 Fmaj7 Am7 Dm7 Em7 Bm Bb Eb Ab Db " \
                  "F#m C#m G#m Bm7b5 Gsus4 Dsus2 Asus4 Cadd9 E5 A5 D5 G/B C/E D/F# " \
                  "Am/G F/C Bb6 Ebmaj7 Fm6 Cdim7", chords, " ");
        split("walking talking singing waiting turning burning falling calling", verbs, " ");
        printf "{title: Song number %d}\n{artist: The Benchmark}\n{key: C}\n\n", k;
        for (line = 5; line <= 300; ++line) {
            c = k * 7 + line;
            if (line % 50 == 10) { print "{start_of_chorus}"; continue }
            if (line % 50 == 18) { print "{end_of_chorus}"; continue }
            if (line % 50 == 30) { print "{comment: Again, softer}"; continue }
            if (line % 100 == 60) { print "{start_of_tab}"; continue }
            if (line % 100 == 61 || line % 100 == 62) { print "e|---0---3---5---|"; continue }
            if (line % 100 == 63) { print "{end_of_tab}"; continue }
            if (line % 37 == 0) {
                printf "{start_of_grid}\n| %s . . . | %s . %s . |\n{end_of_grid}\n",
                    chords[1 + c % n], chords[1 + (c + 7) % n], chords[1 + (c + 11) % n];
                line += 2;
                continue
            }
            printf "[%s]Some words %s [%s]on the line [%s]number %d of %d, [%s]sung\n",
                chords[1 + c % n], verbs[1 + (c + k) % 8], chords[1 + (c * 3) % n],
                chords[1 + (c * 7) % n], line, k, chords[1 + (c * 11) % n];
        }
    }'
}
for ((k = 1; k <= 100; ++k)); do make_song "$k" >"$workdir/song-$k.cho"; done
song="$workdir/song-1.cho"
echo "song: $(wc -l <"$song") lines, $(grep -o '\[[^]*][^]]*\]' "$song" | sort -u | wc -l) different chords"
books=()
for ((k = 1; k <= 100; ++k)); do books+=("$workdir/song-$k.cho"); done

now_ns() { date +%s%N; }

# The processor time of every child process so far, in milliseconds, from
# what times wrote (run in the measuring shell itself, not in a pipe or a
# command substitution, which would see only their own children).
children_ms_of() {
    awk 'NR == 2 {
        split($1, u, /[ms]/); split($2, s, /[ms]/);
        printf "%d", (u[1] * 60 + u[2] + s[1] * 60 + s[2]) * 1000 }' "$1"
}

# Milliseconds per run of the command, wall clock and processor time (to two
# decimals), from the round with the best wall clock.
per_run() {
    local best="" bestcpu="" r i start end ns cpu0 cpu
    for ((r = 0; r < rounds; ++r)); do
        times >"$workdir/times"
        cpu0=$(children_ms_of "$workdir/times")
        start=$(now_ns)
        for ((i = 0; i < runs; ++i)); do "$@" >/dev/null; done
        end=$(now_ns)
        times >"$workdir/times"
        cpu=$(( $(children_ms_of "$workdir/times") - cpu0 ))
        ns=$(((end - start) / runs))
        if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then
            best=$ns
            bestcpu=$cpu
        fi
    done
    awk -v ns="$best" -v cpu="$bestcpu" -v runs="$runs" \
        'BEGIN { printf "%10.2f %10.2f", ns / 1e6, cpu / runs }'
}

pages() { pdfinfo "$1" 2>/dev/null | awk '/^Pages:/ { print $2 }'; }

printf '%-44s %10s %10s\n' "process" "ms/run" "cpu ms/run"
printf '%-44s %s\n' "baseline (prints a line)" "$(per_run "$baseline")"
printf '%-44s %s\n' "songbook SONG (300 lines) > stdout" "$(per_run "$cli" songbook "$song")"
printf '%-44s %s\n' "songbook --output FILE SONG (300 lines)" \
    "$(per_run "$cli" songbook --output "$workdir/one.pdf" "$song")"
printf '%-44s %s\n' "songbook --columns 2 --diagrams bottom SONG" \
    "$(per_run "$cli" songbook --columns 2 --diagrams bottom --output "$workdir/two.pdf" "$song")"
runs=$(((runs + 4) / 5))
printf '%-44s %s\n' "songbook --output FILE 100 SONGS (300 lines)" \
    "$(per_run "$cli" songbook --output "$workdir/book.pdf" "${books[@]}")"
echo "pages: $(pages "$workdir/one.pdf") for the song, $(pages "$workdir/book.pdf") for the book" \
    "($(du -k "$workdir/book.pdf" | cut -f1) KiB)"
echo "goals: the song within 100 ms a run, the book of 100 songs within 3 s"
