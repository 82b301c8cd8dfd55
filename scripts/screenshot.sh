#!/usr/bin/env bash
# Inside an X display: starts the program, waits for its window, saves a screenshot, stops it.
set -uo pipefail
program=$1
shot=$2
"$program" &
pid=$!
for _ in $(seq 1 50); do
  sleep 0.2
  if xdotool search --pid "$pid" >/dev/null 2>&1; then break; fi
done
sleep 1
import -window root "$shot"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit 0
