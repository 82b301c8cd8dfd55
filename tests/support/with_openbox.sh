#!/bin/sh
# Runs a command on the X server of $DISPLAY with openbox managing the windows, as on a desktop.
# Meant to be started by xvfb-run; the command's exit status is the script's.
#
# Xvfb starts afresh whenever its last client leaves, and a client that connects meanwhile fails:
# one client stays connected from before openbox starts until the end, and it is also the one
# that reports the root window's properties as they change, which tells when openbox has taken
# the screen. A loaded machine may take long to start either: each has a minute.
said=$(mktemp) || exit 1
xprop -root -spy >"$said" 2>&1 &
watcher=$!
wm=""
finish() {
  kill $wm "$watcher" 2>/dev/null
  wait $wm "$watcher" 2>/dev/null
  rm -f "$said"
}
# Waits until the watcher has said the words, as long as the process of the second argument runs.
await() {
  deadline=$(($(date +%s) + 60))
  until grep -q "$1" "$said"; do
    if [ "$(date +%s)" -gt "$deadline" ] || ! kill -0 "$2" 2>/dev/null; then return 1; fi
    sleep 0.05
  done
}
# Xvfb's root window always has properties: the first of them shows the watcher connected.
if ! await '(' "$watcher"; then
  echo "the X server did not answer" >&2
  finish
  exit 1
fi
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
if ! await '_NET_SUPPORTING_WM_CHECK(WINDOW)' "$wm"; then
  echo "openbox did not take the screen" >&2
  finish
  exit 1
fi
QUORLIN_WINDOW_MANAGER=openbox "$@"
status=$?
finish
exit "$status"
