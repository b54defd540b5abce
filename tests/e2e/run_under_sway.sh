#!/bin/sh
# Runs a test in a headless sway session, where the test types with wtype. Exits 77 (the test is
# skipped) where sway, wtype or Qt's Wayland plugin is missing. sway refuses to run as root: for
# root, the session and the test run as nobody.
set -eu
for tool in sway wtype; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
if ! ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
    echo "SKIP: Qt's Wayland plugin (qt6-wayland) is not installed"
    exit 77
fi
runtime=$(mktemp -d)
as=""
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$runtime"
    as="setpriv --reuid=65534 --regid=65534 --clear-groups"
    if ! $as test -x "$1"; then
        echo "SKIP: nobody cannot run $1 (a folder on its path is closed to other users)"
        rm -rf "$runtime"
        exit 77
    fi
fi
chmod 700 "$runtime"
printf 'output HEADLESS-1 resolution 1280x800\n' >"$runtime/config"
chmod 644 "$runtime/config"
$as env HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$runtime/config" \
    >"$runtime/log" 2>&1 &
compositor=$!
trap 'kill $compositor 2>/dev/null || true; rm -rf "$runtime"' EXIT
tries=0
until socket=$(cd "$runtime" && ls wayland-? 2>/dev/null | head -n 1) && [ -n "$socket" ]; do
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "sway did not start:"; cat "$runtime/log"; exit 1; }
    sleep 0.1
done
$as env HOME="$runtime" XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY="$socket" \
    QT_QPA_PLATFORM=wayland "$@"
