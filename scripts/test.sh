#!/bin/sh
# Installs the dependencies, builds, and runs every test without a display: the suite, the same
# suite built with AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target for a
# minute. A warning of either compiler fails the build here; the suite also fails while a source
# file is not formatted as .clang-format says or the English texts miss a text of the sources.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh clang libclang-rt-14-dev lintian clang-format
export TOVREL_WERROR=ON
./scripts/build.sh build
# The endpoint's burst tests need room in the socket's receive buffer (8 MiB, as the program asks);
# without it, or without root to force it, they are reported as skipped.
wanted=8388608
if [ "$(sysctl -n net.core.rmem_max 2>/dev/null || echo 0)" -lt "$wanted" ]; then
    if [ "$(id -u)" -eq 0 ]; then
        sysctl -q -w net.core.rmem_max="$wanted" || true
    else
        sudo -n sysctl -q -w net.core.rmem_max="$wanted" 2>/dev/null || true
    fi
fi
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel 2 --timeout 300)

./scripts/build-asan.sh
# The packages are built and installed, and the sources' format and texts checked, from the
# ordinary build only.
(cd build-asan && QT_QPA_PLATFORM=offscreen \
    LSAN_OPTIONS="suppressions=$PWD/../tests/sanitizers/lsan.supp" \
    UBSAN_OPTIONS="print_stacktrace=1" \
    ctest --output-on-failure --parallel 2 --timeout 600 \
    -E '^(packaging|code_format|translations_current)$')
for target in codec files window avatar; do
    ./scripts/fuzz.sh "$target" 60
done
