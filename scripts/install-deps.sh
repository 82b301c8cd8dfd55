#!/usr/bin/env bash
# Installs the Debian packages Quorlin needs to build, run and test, only those missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  sox libsox-fmt-all ffmpeg
  libopencore-amrnb-dev libavformat-dev libavcodec-dev libavutil-dev libpulse-dev libsndfile1-dev
  xvfb xauth xdotool imagemagick x11-utils libxcb1-dev
  openbox sway grim qt6-wayland pulseaudio pulseaudio-utils
  fonts-dejavu-core fonts-dejavu-extra
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run this script as root (or install them with apt-get)." >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"
