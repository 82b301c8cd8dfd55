#!/bin/sh
# Runs a command on the X server of $DISPLAY with openbox managing the windows, as on a desktop.
# Meant to be started by xvfb-run; the command's exit status is the script's. A loaded machine
# may take long to start openbox: it has a minute to take the screen.
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
deadline=$(($(date +%s) + 60))
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  if [ "$(date +%s)" -gt "$deadline" ] || ! kill -0 "$wm" 2>/dev/null; then
    echo "openbox did not take the screen" >&2
    kill "$wm" 2>/dev/null
    exit 1
  fi
  sleep 0.05
done
QUORLIN_WINDOW_MANAGER=openbox "$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
