#!/bin/sh
# Gathers the texts to translate from every room into translations/tovrelui_en.ts, keeping the
# translations it holds. Fill in new ones with Qt Linguist or by hand, then build.
#   ./scripts/update-translations.sh           updates the file
#   ./scripts/update-translations.sh --check   changes nothing; fails while gathering would change
#                                              the file or a text has no English yet
# LUPDATE names the lupdate to use (the test suite passes Qt's own).
set -eu
cd "$(dirname "$0")/.."
lupdate=${LUPDATE:-/usr/lib/qt6/bin/lupdate}
ts=translations/tovrelui_en.ts

gather() {
    "$lupdate" -locations none -no-obsolete -source-language ja_JP -target-language en \
        src -ts "$1"
}

if [ "${1:-}" != "--check" ]; then
    gather "$ts"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/tovrelui_en.ts"
gather "$work/tovrelui_en.ts" >/dev/null
if ! cmp -s "$ts" "$work/tovrelui_en.ts"; then
    diff -u "$ts" "$work/tovrelui_en.ts" || true
    echo "$ts is stale: run scripts/update-translations.sh and fill in the English" >&2
    exit 1
fi
if grep -q 'type="unfinished"' "$ts"; then
    grep -n -B 1 'type="unfinished"' "$ts" >&2
    echo "$ts has texts without English: fill them in" >&2
    exit 1
fi
echo "$ts holds every text of the sources, each with its English"
