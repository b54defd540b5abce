#!/bin/sh
# Runs a command on a display of its own, an X server in memory with the openbox window manager
# framing its windows, as a desktop does. Exits 77 (skipped) where either is not installed, or a
# program the test names in TOVREL_TEST_NEEDS (xdotool, to type).
set -eu
for program in Xvfb openbox xprop ${TOVREL_TEST_NEEDS:-}; do
    command -v "$program" >/dev/null || { echo "$program is not installed"; exit 77; }
done

scratch=$(mktemp -d)
xvfb=""
openbox=""
finish() {
    [ -z "$openbox" ] || kill "$openbox" 2>/dev/null || true
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap finish EXIT INT TERM

# The server picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
tries=0
until [ -s "$scratch/display" ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { cat "$scratch/xvfb.log"; exit 1; }
    sleep 0.1
done
DISPLAY=:$(head -n 1 "$scratch/display")
export DISPLAY

HOME="$scratch" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
openbox=$!
# The window manager is there once it names itself on the root window.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { cat "$scratch/openbox.log"; exit 1; }
    sleep 0.1
done

QT_QPA_PLATFORM=xcb "$@"
