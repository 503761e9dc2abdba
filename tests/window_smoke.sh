#!/usr/bin/env bash
# Runs the windowed face under Xvfb with Mesa's software renderer, takes a screenshot and checks it shows
# a picture. Usage: tests/window_smoke.sh QUORVANE IMAGE_CHECK OUT_DIR
set -euo pipefail
game=$1 check=$2 out=$3
mkdir -p "$out"
for d in $(seq 90 140); do [ -e /tmp/.X11-unix/X$d ] || { display=:$d; break; }; done
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
  "$game" --window 1280x720 --frames 120 --scene game --data-dir "$out/data" --screenshot "$out/shot.png"
"$check" "$out/shot.png"
