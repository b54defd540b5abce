#!/bin/sh
# Gathers the texts to translate from every room into translations/tovrelui_en.ts, keeping the
# translations it holds. Fill in new ones with Qt Linguist or by hand, then build.
set -eu
cd "$(dirname "$0")/.."
/usr/lib/qt6/bin/lupdate -locations none -no-obsolete -source-language ja_JP -target-language en \
    src -ts translations/tovrelui_en.ts
