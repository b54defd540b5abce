#!/bin/sh
# Configures and builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and the
# libFuzzer targets, with clang, into build-asan. TOVREL_WERROR as for scripts/build.sh.
set -eu
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOVREL_SANITIZE=ON -DTOVREL_FUZZ=ON ${TOVREL_WERROR:+-DTOVREL_WERROR="$TOVREL_WERROR"}
cmake --build build-asan --parallel
