#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
# Extra arguments go to ctest, e.g. ./test.sh -R Routine
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)"
cd build && ctest --output-on-failure --parallel "$(nproc)" "$@"
