#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures how often the readings agree with a hand-made chord book (the
# npm package @tombatossals/chords-db, installed by scripts/checkers.sh):
#   bench/measure_chordbook.sh [BUILD_DIR] [--list]
# --list also prints each fingering whose first reading names another root.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
db="$here/.checkers/node_modules/@tombatossals/chords-db/lib/guitar.json"
if [ ! -f "$db" ]; then
  echo "the chord book is not installed: run scripts/checkers.sh" >&2
  exit 1
fi
node "$here/bench/chordbook_agreement.js" "$build/bin/sorvanto-cli" "$db" "${2:-}"
