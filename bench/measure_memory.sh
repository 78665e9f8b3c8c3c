#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Resident memory of the built program on a private X screen: after start-up,
# and after A (every diagram of a chord) on the chord of the shipped library
# that has the most fingerings in standard tuning, picked with the keys a
# user would press; PRESSES=100 presses A that many times, as a long session
# does, and prints the size of the text the Diagrams window then holds.
#   bench/measure_memory.sh      (BUILD_DIR picks another build folder)
set -euo pipefail
presses=${PRESSES:-1}
# shellcheck source=bench/xscreen.sh
source "$(dirname "$0")/xscreen.sh"
need Xvfb xdotool
need_build sorvanto sorvanto-cli
cli="$build/bin/sorvanto-cli"
cd "$data"

# The chord type and root with the most fingerings over all bass placements.
names=(C C# D D# E F F# G G# A A# B)
best=-1 bestchord=0 bestroot=0 bestname="" bestnotes=()
chord=0
while IFS=$'\t' read -r kind _ name values; do
    [ "$kind" = chord ] || continue
    chord=$((chord + 1))
    IFS=, read -ra intervals <<<"$values"
    for root in $(seq 1 12); do
        notes=("${names[root - 1]}")
        for v in "${intervals[@]}"; do
            n="${names[(v + root - 2) % 12]}"
            [[ " ${notes[*]} " == *" $n "* ]] || notes+=("$n")
        done
        count=$("$cli" positions "${notes[@]}" 2>/dev/null | grep -vc '^bass' || true)
        if [ "$count" -gt "$best" ]; then
            best=$count bestchord=$chord bestroot=$root bestname="${names[root - 1]} $name"
            bestnotes=("${notes[@]}")
        fi
    done
done < <("$cli" check --dump chords.cfg)
echo "chord with the most fingerings: $bestname ($best fingerings; list entry $bestchord, root $bestroot)"

rss() { awk -v f="$2:" '$1 == f { print $2 }' "/proc/$1/status"; }
# Waits until the resident size has not moved for a second (at most 30 s).
settle() {
    local last="" same=0 now
    for _ in $(seq 300); do
        now=$(rss "$1" VmRSS)
        if [ "$now" = "$last" ]; then same=$((same + 1)); else same=0; fi
        [ "$same" -ge 10 ] && return 0
        last=$now
        sleep 0.1
    done
    echo "the resident size did not settle" >&2
}
window() { timeout 10 xdotool search --sync --name "^$1\$" | head -1; }

start_screen 1920x1200
SDL_AUDIODRIVER=dummy "$build/bin/sorvanto" >"$workdir/program.log" 2>&1 &
pid=$!
pids+=("$pid")
main=$(window "Sorvanto 32")
window About >/dev/null
settle "$pid"
startup=$(rss "$pid" VmRSS)
echo "after start-up:       VmRSS $startup kB (peak $(rss "$pid" VmHWM) kB)"

xdotool key Return # OK on the About box
timeout 5 xdotool windowfocus --sync "$main"
keys=()
for _ in $(seq 2 "$bestchord"); do keys+=(End); done
for _ in $(seq 2 "$bestroot"); do keys+=(Delete); done
[ ${#keys[@]} -eq 0 ] || xdotool key --delay 15 "${keys[@]}"
xdotool key a
window Diagrams >/dev/null
settle "$pid"
echo "after A on $bestname: VmRSS $(rss "$pid" VmRSS) kB (peak $(rss "$pid" VmHWM) kB)"

if [ "$presses" -gt 1 ]; then
    for _ in $(seq 2 "$presses"); do
        xdotool key a
        sleep 0.1
    done
    settle "$pid"
    # The text as Save writes it: the header, then every press's diagrams.
    "$cli" diagrams --output "$workdir/one.txt" "${bestnotes[@]}"
    one=$(($(stat -c %s "$workdir/one.txt") - 22))
    now=$(rss "$pid" VmRSS)
    text=$(((22 + presses * one) / 1024))
    echo "after $presses presses: VmRSS $now kB (peak $(rss "$pid" VmHWM) kB)," \
        "text about $text kB"
    # The goal: the window holds the text once, so a long session stays
    # within the start-up memory and twice its text.
    grown=$((now - startup))
    echo "grown since start-up: $grown kB, $(awk -v g="$grown" -v t="$text" \
        'BEGIN { printf "%.2f", g / t }') times the text" \
        "($([ "$grown" -le $((2 * text)) ] && echo within || echo beyond) twice the text)"
fi
