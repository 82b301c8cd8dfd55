#!/usr/bin/env bash
# Builds Quorlin and starts it. Without a display it runs under xvfb-run, saves a screenshot of
# its window, prints the picture's path and stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
program=build/program/quorlin

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$program"
fi

echo "No display found: starting Quorlin under xvfb-run and taking a screenshot."
shot="$PWD/build/quorlin-screenshot.png"
xvfb-run -a -s "-screen 0 1024x768x24" bash scripts/screenshot.sh "$program" "$shot"
echo "Screenshot: $shot"
