#!/bin/sh
# Installs what building and testing TovrelUI needs on Debian 12 (as root, or through sudo).
# Extra package names given as arguments are installed too. When every package is there
# already it does nothing, so a second build or test run starts at once.
set -eu
# The validators and dpkg-shlibdeps check and build the packages; lrelease builds the English
# texts into the program.
# The windows are laid out for Tahoma (fonts-wine has one) and show Japanese (fonts-noto-cjk);
# the tests that look at them need both. The notification tests run a bus of their own. A test
# takes an X server (Xvfb, with Qt's xcb plugin) away from the running program. The focus and
# placement tests run an X server with a window manager (xprop tells when it is up) and type with xdotool, and a headless sway session with
# Qt's Wayland plugin and type with wtype.
packages="cmake g++ ninja-build qt6-base-dev qt6-tools-dev qt6-l10n-tools libcanberra-dev
    libfontconfig-dev
    desktop-file-utils appstream dpkg-dev
    fonts-wine fonts-noto-cjk dbus-daemon xvfb qt6-qpa-plugins openbox x11-utils xdotool
    sway wtype qt6-wayland $*"

missing=""
for package in $packages; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing="$missing $package"
done
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
else
    as_root="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update
# shellcheck disable=SC2086 # one word a package
$as_root apt-get install -y --no-install-recommends $missing
