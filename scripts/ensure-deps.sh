#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build and test Tamsel DUZU.
# Safe to run again: only missing packages are installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev
  libxkbcommon-dev libxcb1-dev libx11-dev
  libgl-dev zlib1g-dev libexpat1-dev libdeflate-dev
  libbenchmark-dev
  xvfb xauth
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav sox libsox-fmt-mp3
  wamerican
  libquazip1-qt6-dev libreoffice-writer-nogui epubcheck poppler-utils
)
if [ -n "${TAMSEL_EXTRA_PACKAGES:-}" ]; then
  # shellcheck disable=SC2206
  packages+=(${TAMSEL_EXTRA_PACKAGES})
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
