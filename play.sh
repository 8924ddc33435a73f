#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the program,
# e.g. ./play.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target zonefall
exec build/src/app/zonefall "$@"
