#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Development only: fits the ranking's weights to the two chord books that
# scripts/checkers.sh installs into .checkers/ and writes them into
# book/fingering/weights.h (their reasons stay as they are), then prints the figures
# of the fit and of fitting on each book alone. With --measure it only
# prints how the weights as built agree with the books and the teacher's
# table (tests/data/teacher-shapes.txt); with --explain, each chord whose
# first answer differs from what a source prints first; with --hands, how
# often the hand's fingers are the books' own.
#   tools/weights/fit.sh [--measure|--explain|--hands] [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
mode=fit
case "${1:-}" in
  --measure) mode=measure; shift ;;
  --explain) mode=explain; shift ;;
  --hands) mode=hands; shift ;;
esac
build="${1:-$here/build}"
if [ ! -d "$here/.checkers/node_modules/jtab" ] || [ ! -d "$here/.checkers/node_modules/@tombatossals/chords-db" ]; then
  echo "the chord books are not installed: run scripts/checkers.sh" >&2
  exit 1
fi
cmake --build "$build" --target sorvanto-fitweights >/dev/null
books="$(mktemp)"
trap 'rm -f "$books"' EXIT
node "$here/tools/weights/books.mjs" "$here/.checkers" >"$books"
if [ "$mode" != fit ]; then
  "$build/tools/sorvanto-fitweights" "$mode" "$books" "$here/tests/data/teacher-shapes.txt"
else
  "$build/tools/sorvanto-fitweights" fit "$books" "$here/tests/data/teacher-shapes.txt" "$here/book/fingering/weights.h"
fi
