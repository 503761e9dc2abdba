#!/usr/bin/env bash
# Sets up, builds and runs the game: windowed when a display exists, otherwise the headless autoplay demo.
# Any arguments go to the game, e.g. ./run.sh --window 1600x900
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh release
if [ $# -gt 0 ]; then
  exec build/release/quorvane "$@"
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/quorvane
else
  exec build/release/quorvane --headless --autoplay --minutes 10
fi
