#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# sorvanto-cli song on hostile songs, each generated here: one long line of
# chords, a line of open brackets, CR-only line ends, a huge grid line, many
# lines without a chord, many songs in one file, and thousands of different
# chord names. Prints the seconds of one whole run of each (the best of
# ROUNDS), with the exit status; every case should take well under a second.
#   bench/measure_song_hostile.sh [ROUNDS]   (BUILD_DIR picks another build folder)
set -euo pipefail
build="${BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build}"
cli="$build/bin/sorvanto-cli"
rounds="${1:-3}"
limit=120 # seconds; a run past it is shown as such
[ -x "$cli" ] || { echo "build $cli first" >&2; exit 1; }
workdir="$(mktemp -d /tmp/sorvanto-hostile-XXXXXX)"
trap 'rm -rf "$workdir"' EXIT

py() { python3 -c "$1" >"$workdir/$2"; }
py "print('[C]'*80000,end='')" chords80k.cho
py "print('[C]'*40000,end='')" chords40k.cho
py "print('['*(1<<20),end='')" brackets1m.cho
py "print('[C]x\r'*3145728,end='')" cronly.cho
py "print('{start_of_grid}\n' + '| C '*100000 + '|\n{end_of_grid}')" grid100k.cho
py "print('no chord on this line\n'*190000,end='')" lyrics190k.cho
py "print('{new_song}\n'*100000,end='')" newsong100k.cho
# 14,280 different names: roots, qualities and slash basses, all readable.
py "
roots = 'C C# Db D D# Eb E F F# Gb G G# Ab A A# Bb B'.split()
qualities = ('', 'm', '7', 'm7', 'maj7', 'mMaj7', '6', 'm6', '69', 'm69', '9', 'm9', 'maj9',
             '11', 'm11', '13', 'm13', 'maj13', 'sus2', 'sus4', '7sus4', '9sus4', 'add9',
             'madd9', 'dim', 'dim7', 'm7b5', 'aug', '7#5', '5', '7b9', '7#9', '7b5', '7#11',
             '7b13', '9#11', '13b9', '7alt', 'add11', 'madd11', 'maj7#11', 'maj9#11', 'm7b9',
             '6add9', '7sus2', '9b5', '13#11', 'm(maj9)')
basses = [''] + ['/' + r for r in roots]
names = [r + q + b for q in qualities for b in basses for r in roots][:14280]
assert len(set(names)) == 14280
for i in range(0, len(names), 8):
    print(''.join('[' + n + ']la ' for n in names[i:i + 8]))
" names14k.cho

seconds() {
    local best="" r start end ns status
    for ((r = 0; r < rounds; ++r)); do
        start=$(date +%s%N)
        status=0
        timeout "$limit" "$cli" song "$@" >/dev/null 2>"$workdir/err" || status=$?
        end=$(date +%s%N)
        ns=$((end - start))
        if [ -z "$best" ] || [ "$ns" -lt "$best" ]; then best=$ns; fi
        [ "$status" = 124 ] && break
    done
    if [ "$status" = 124 ]; then
        printf '%10s %6s %8s' "> $limit" "-" "-"
    else
        awk -v ns="$best" -v st="$status" -v lines="$(wc -l <"$workdir/err")" \
            'BEGIN { printf "%10.3f %6d %8d", ns / 1e9, st, lines }'
    fi
}

printf '%-44s %10s %6s %8s\n' "song of" "seconds" "status" "messages"
row() { printf '%-44s ' "$1"; shift; seconds "$@"; echo; }
row "'[C]' x 80,000 on one line" "$workdir/chords80k.cho"
row "'[C]' x 40,000 on one line" "$workdir/chords40k.cho"
row "'[' x 1 MiB" "$workdir/brackets1m.cho"
row "'[C]x\\r' x 3,145,728 (CR-only)" "$workdir/cronly.cho"
row "a grid line of 100,000 bars" "$workdir/grid100k.cho"
row "190,000 lyric lines without brackets" "$workdir/lyrics190k.cho"
row "'{new_song}\\n' x 100,000" "$workdir/newsong100k.cho"
row "14,280 different chord names" "$workdir/names14k.cho"
echo "goal: each under 1 s"
