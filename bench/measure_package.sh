#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Size of the Debian package: builds it in its own folder (build-pkg, or
# BUILD_DIR) as a release for /usr, then prints the file's size, the size
# it takes installed and its largest files.
#   bench/measure_package.sh
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$here/build-pkg}"
jobs="${JOBS:-$(($(nproc) < 6 ? $(nproc) : 6))}"

cmake -S "$here" -B "$build" -DCMAKE_INSTALL_PREFIX=/usr -DSORVANTO_TESTS=OFF \
    -DSORVANTO_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$jobs" >/dev/null
rm -f "$build"/*.deb
(cd "$build" && cpack >/dev/null)
deb=$(ls "$build"/*.deb)

echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes ($(du -k "$deb" | cut -f1) kB on disk)"
echo "installed: $(dpkg-deb -f "$deb" Installed-Size) kB (Installed-Size)"
echo "depends: $(dpkg-deb -f "$deb" Depends)"
echo "largest files (bytes):"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $3, $6 }' | sort -rn | head -8 | sed 's/^/  /'
