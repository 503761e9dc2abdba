#!/usr/bin/env bash
# Every performance figure in one run: the Google Benchmark suite (save and load, physics and navigation,
# world frame cost by animal count, art start-up, headless rendering) from the release build, then the
# windowed face's frames per second at 1280x720 under Xvfb with Mesa's software renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
build/release/quorvane_bench --benchmark_counters_tabular=true "$@"
if command -v Xvfb >/dev/null; then
  display=:$((90 + RANDOM % 50))
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  sleep 1
  echo "windowed face, 1280x720, llvmpipe:"
  DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy build/release/render_preview --bench --window 1280x720
fi
