#!/usr/bin/env bash
# Builds Quorlin, photographs its window under xvfb-run with the project's screenshot script and
# writes docs/quorlin-window.png: cropped to the window, the desktop around it transparent.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Private runtime and cache folders: a Quorlin already running for this user holds the
# one-instance lock, and this one would end without a window.
mkdir -m 700 "$work/run" "$work/cache"
XDG_RUNTIME_DIR="$work/run" XDG_CACHE_HOME="$work/cache" \
  xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/screenshot.sh build/program/quorlin "$work/shot.png"
mkdir -p docs
# The bare X root is black: flood it from a corner (it runs into the stepped corners the window's
# shape cuts out), then trim to what is left.
convert "$work/shot.png" -alpha set -fuzz 0 -fill none -draw "color 0,0 floodfill" \
  -trim +repage -strip -define png:compression-level=9 docs/quorlin-window.png
size=$(identify -format '%w %h' docs/quorlin-window.png)
read -r width height <<<"$size"
if [ "$width" -lt 300 ] || [ "$height" -lt 200 ]; then
  echo "No window in the picture (${width}x${height}): did Quorlin start?" >&2
  exit 1
fi
echo "docs/quorlin-window.png: ${width}x${height}"
