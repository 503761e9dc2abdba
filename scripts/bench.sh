#!/usr/bin/env bash
# Every performance figure in one run: the Google Benchmark suite (save and load, physics and navigation,
# the game scene's frame by animal count and its start-up, art start-up, headless rendering) from the
# release build, then the windowed face's frame times at 1280x720 under Xvfb with Mesa's software renderer
# on two cores: the real game scene as a returning player enters it, and the renderer's test scene.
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
  display=:$((90 + RANDOM % 50))
  work=$(mktemp -d)
  Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
  sleep 1
  cores=${QUORVANE_BENCH_CORES:-0,1}
  window() {
    DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy taskset -c "$cores" "$@"
  }
  # A returning player's save, and a first run that bakes the navigation mesh into the data folder's cache
  # (the bake waits for the first animal, a few seconds in).
  tests/returning_player.sh build/release/quorvane build/release/quorvane_save_dump "$work/data"
  cp "$work/data/kestrow.dat" "$work/save"
  window build/release/quorvane --window 1280x720 --scene game --data-dir "$work/data" --frames 400 >/dev/null 2>&1
  cp "$work/save" "$work/data/kestrow.dat"
  # Medium (the default: sun shadows) and Low (no shadows, the world at 0.75 of the window's resolution).
  for quality in medium low; do
    cp "$work/save" "$work/data/kestrow.dat"
    echo "windowed face, game scene, quality $quality, 1280x720, llvmpipe on cores $cores:"
    window build/release/quorvane --window 1280x720 --scene game --data-dir "$work/data" --quality $quality \
      --frames 1200 --frame-times 2>/dev/null | grep '^frame '
  done
  echo "windowed face, renderer test scene, 1280x720, llvmpipe on cores $cores:"
  window build/release/render_preview --bench --window 1280x720 2>/dev/null
fi
