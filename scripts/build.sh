#!/bin/sh
# Configures and builds into the folder given (default: build), warnings on. TOVREL_WERROR=ON in
# the environment makes every warning an error (the test command sets it); unset, the folder keeps
# what it was configured with.
set -eu
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    ${TOVREL_WERROR:+-DTOVREL_WERROR="$TOVREL_WERROR"}
cmake --build "$build_dir" --parallel
