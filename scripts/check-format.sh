#!/bin/sh
# Fails while a C++ file of the project is not formatted as the project's .clang-format says, and
# names each such file with what clang-format would change. Formatting differs between versions
# of clang-format: the project's is that of Debian 12's clang-format (14); with another, or
# without one, the check is skipped (exit 77). Format a file with `clang-format -i FILE`.
set -eu
cd "$(dirname "$0")/.."
wanted=14
formatter=${CLANG_FORMAT:-clang-format}
if ! command -v "$formatter" >/dev/null 2>&1; then
    echo "$formatter is not installed: skipped"
    exit 77
fi
version=$("$formatter" --version | sed -n 's/.*clang-format version \([0-9]*\)\..*/\1/p')
if [ "$version" != "$wanted" ]; then
    echo "$formatter is version ${version:-unknown}, the project formats with $wanted: skipped"
    exit 77
fi
find src tests bench fuzz tools \( -name '*.cpp' -o -name '*.h' \) -print | sort |
    xargs "$formatter" --dry-run -Werror
echo "every C++ file is formatted as .clang-format says"
