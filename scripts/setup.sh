#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building, running and testing need, from Debian's packages,
# when any of it is missing. Safe to run again: it installs nothing twice.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev libsdl2-dev
  libgtest-dev libbenchmark-dev
  fonts-dejavu-core fonts-liberation2 fonts-wqy-microhei
  clang libclang-rt-14-dev
  librsvg2-bin libpng-dev
  libcairo2-dev libpango1.0-dev poppler-utils qpdf
  xvfb xauth xdotool x11-apps x11-utils imagemagick wmctrl openbox
  desktop-file-utils appstream dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
