#!/usr/bin/env bash
# Every performance figure in one run: the Google Benchmark suite (save and load, physics and navigation,
# the game scene's frame by animal count and its start-up, art start-up, headless rendering) from the
# release build, then the windowed face's frame times at 1280x720 under Xvfb with Mesa's software renderer
# on two cores: the open world with a family of five and 40 animals at each quality level
# (scripts/window_bench.sh), and the renderer's test scene.
#
#   scripts/bench.sh [benchmark options...]     e.g. --benchmark_filter=GameScene
#
# QUORVANE_BENCH_CORES picks the two cores the window runs on (default 0,1); on a shared machine, free
# ones give figures that say more.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
build/release/quorvane_bench --benchmark_counters_tabular=true "$@"
if command -v Xvfb >/dev/null; then
  # The window on the open world with a family of five and 40 animals, at each quality level.
  scripts/window_bench.sh build/release medium low high
  display=:$((90 + RANDOM % 50))
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  sleep 1
  cores=${QUORVANE_BENCH_CORES:-0,1}
  echo "windowed face, renderer test scene, 1280x720, llvmpipe on cores $cores:"
  DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy taskset -c "$cores" \
    build/release/render_preview --bench --window 1280x720 2>/dev/null
fi
