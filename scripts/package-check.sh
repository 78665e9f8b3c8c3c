#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package, installs it on this machine and checks the
# installed program: its desktop files validate, sorvanto-cli reads the
# installed library, and the program starts and closes cleanly.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh"
build="${BUILD_DIR:-$here/build-pkg}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DSORVANTO_TESTS=OFF -DSORVANTO_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/sorvanto_*.deb | head -n 1)"
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"
dpkg-deb --field "$deb" Depends
echo "installed size: $(dpkg-deb --field "$deb" Installed-Size) KiB"

$sudo dpkg -i "$deb" >/dev/null
desktop-file-validate /usr/share/applications/io.sorvanto.Sorvanto32.desktop
appstreamcli validate --no-net /usr/share/metainfo/io.sorvanto.Sorvanto32.metainfo.xml
test -f /usr/share/man/man1/sorvanto-cli.1.gz || test -f /usr/share/man/man1/sorvanto-cli.1

# The installed tool reads the installed library.
(cd /usr/share/sorvanto && sorvanto-cli check)

# The installed program starts (from any folder: it finds its data) and ends
# with status 0 when asked to close.
workdir="$(mktemp -d)"
trap 'rm -rf "$workdir"' EXIT
cd "$workdir"
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy sorvanto >"$workdir/log" 2>&1 &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the installed program ended by itself:"; cat "$workdir/log"; exit 1
fi
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "the installed program closed with status $status:"; cat "$workdir/log"; exit 1
fi
echo "installed program started and closed cleanly"
