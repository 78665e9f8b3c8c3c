#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the outside software that only checks our output: an independent
# chord-symbol parser, ChordPro readers, a hand-made chord book, an XML
# validator and the SVG 1.1 DTD it checks the pictures against. None of it
# is shipped or needed to build or run the program; tests that need a
# checker skip with a message when it is missing.
# The npm packages go to .checkers/ in the source tree (not committed).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

debs=(chordii libxml2-utils w3c-sgml-lib nodejs npm)
missing=()
for p in "${debs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Node may come from elsewhere than Debian; only install it when absent.
if command -v node >/dev/null && command -v npm >/dev/null; then
  filtered=()
  for p in "${missing[@]}"; do [[ $p == nodejs || $p == npm ]] || filtered+=("$p"); done
  missing=("${filtered[@]}")
fi
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

dest="$here/.checkers"
mkdir -p "$dest"
cp "$here/tools/checkers/package.json" "$dest/package.json"
if [ ! -d "$dest/node_modules" ] || ! cmp -s "$here/tools/checkers/package.json" "$dest/.installed.json"; then
  (cd "$dest" && npm install --no-audit --no-fund --loglevel=error >/dev/null)
  cp "$here/tools/checkers/package.json" "$dest/.installed.json"
fi
echo "checkers: $(command -v chordii || echo 'no chordii'), $(command -v xmllint || echo 'no xmllint'), npm packages in $dest/node_modules"
