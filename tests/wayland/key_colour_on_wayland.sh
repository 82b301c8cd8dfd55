#!/usr/bin/env bash
# Shows the program's window on a headless sway (a Wayland compositor) through Qt's Wayland plugin
# and checks the screen: the window is there, and not one pixel of the skin's key colour shows.
# Sway refuses to run as root, so it runs as an unprivileged user made for the purpose.
# Usage: key_colour_on_wayland.sh PROGRAM [SCREENSHOT]. Exits 77 (skipped) when it cannot be made.
set -uo pipefail

program=$1
keep=${2:-}
skip() { echo "SKIPPED: $*"; exit 77; }

for tool in sway grim convert runuser; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
user=quorlintest
if ! id "$user" >/dev/null 2>&1; then
  useradd -m "$user" 2>/dev/null || id "$user" >/dev/null 2>&1 || skip "cannot make the user $user"
fi

work=$(mktemp -d) || exit 1
sway_pid=""
program_pid=""
cleanup() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The compositor's runtime folder belongs to its user; the program gets one of its own.
runtime=$work/sway-runtime
mkdir -m 700 "$runtime" "$work/program-runtime" "$work/cache"
chown "$user" "$runtime"
chmod 755 "$work"
cat >"$work/sway.conf" <<'CONF'
output * bg #208020 solid_color
default_border none
default_floating_border none
CONF
chmod 644 "$work/sway.conf"

runuser -u "$user" -- env -i PATH=/usr/bin:/bin HOME="/home/$user" XDG_RUNTIME_DIR="$runtime" \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!

# A loaded machine may take long to start sway and the program: each gets a minute.
deadline() { echo $(($(date +%s) + 60)); }
socket=""
limit=$(deadline)
while [ "$(date +%s)" -le "$limit" ]; do
  socket=$(find "$runtime" -maxdepth 1 -name 'wayland-*' -type s 2>/dev/null | head -n 1)
  [ -n "$socket" ] && break
  kill -0 "$sway_pid" 2>/dev/null || break
  sleep 0.1
done
[ -n "$socket" ] || { cat "$work/sway.log"; skip "sway did not start"; }

env QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" XDG_RUNTIME_DIR="$work/program-runtime" \
  XDG_CACHE_HOME="$work/cache" "$program" >"$work/program.log" 2>&1 &
program_pid=$!

# Pixels of one colour in a screenshot.
count() { convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
  -format '%[fx:round(mean*w*h)]' info:; }

# The window is on screen once the toolbar's band shows; its colour key follows 10 ms later. The
# screen is taken again until a picture shows the window without a pixel of the key colour; at
# the deadline the last picture of the window is judged.
band='#304654'
shot=$work/screen.png
seen=0
key=""
limit=$(deadline)
while [ "$(date +%s)" -le "$limit" ]; do
  kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log"; echo "FAIL: the program ended"; exit 1; }
  if WAYLAND_DISPLAY="$socket" grim "$shot" 2>/dev/null && [ "$(count "$shot" "$band")" -gt 10000 ]; then
    seen=1
    key=$(count "$shot" '#FF00FF')
    [ "$key" -eq 0 ] && break
  fi
  sleep 0.25
done
[ "$seen" = 1 ] || { cat "$work/program.log"; echo "FAIL: the window never showed"; exit 1; }
[ -n "$keep" ] && cp "$shot" "$keep"

echo "key-colour pixels on screen: $key"
[ "$key" -eq 0 ] || { echo "FAIL: the key colour shows"; exit 1; }
echo "PASS"
