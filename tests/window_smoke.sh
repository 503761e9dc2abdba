#!/usr/bin/env bash
# Runs the windowed face under Xvfb with Mesa's software renderer, takes a screenshot and checks it shows
# a picture. Usage: tests/window_smoke.sh QUORVANE IMAGE_CHECK OUT_DIR
set -euo pipefail
game=$1 check=$2 out=$3
mkdir -p "$out"
. "$(dirname "$0")/xvfb.sh" "$out/xvfb.log"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  "$game" --window 1280x720 --frames 120 --scene game --data-dir "$out/data" --screenshot "$out/shot.png"
"$check" "$out/shot.png"
