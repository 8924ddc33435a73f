#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Arguments go to the
# program, e.g. ./play.sh --scene 1   or   ./play.sh --headless --frames 600
set -euo pipefail
cd "$(dirname "$0")"
tools/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target zonefall
headless=0
for a in "$@"; do [ "$a" = --headless ] && headless=1; done
if [ "$headless" = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat >&2 <<'TEXT'
No display here, so no window. Either
  run it on a virtual display (software OpenGL), e.g. for a screenshot after 2 seconds:
    LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a build/src/app/zonefall --scene 1 --screenshot shot.png --at 2
  or run it without a window:
    ./play.sh --headless --frames 600
TEXT
  exit 1
fi
exec build/src/app/zonefall "$@"
