#!/usr/bin/env bash
# Plays the game through in a window, as a new player would, and writes a picture of every main moment to
# docs/screenshots/ (what each shows: docs/playthrough/README.md). A developer command, not run in CI.
#
# usage: scripts/playthrough.sh [BUILD_DIR]      default BUILD_DIR: build-playthrough (release)
#   RUNS="hunt shop"  only these runs (names below);  PARALLEL=3  runs at once (each has its own Xvfb);
#   SKIP_BUILD=1  use BUILD_DIR as it is;  SIZE=2400x1080  a phone's screen (default 1280x720): its pictures
#   go to docs/screenshots/SIZE/, and a run with a script of its own in scripts/phone/ (played by touch)
#   takes that one
#
# Needs Xvfb and xdotool (apt-get install xvfb xdotool). Each run is one game process over a data folder
# prepared from docs/playthrough/saves/ and an input script from docs/playthrough/scripts/; the scripts
# take their pictures themselves (the `screenshot` script command). Runs that let the autoplay bot play
# wait for the moment in the game's state (`waitfor`), so they take as long as the bot needs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-playthrough}
play=$root/docs/playthrough
size=${SIZE:-1280x720}
out=$root/docs/screenshots
[ "$size" = 1280x720 ] || out=$out/$size
parallel=${PARALLEL:-1}

if [ -z "${SKIP_BUILD:-}" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  ninja -C "$build" -j"${JOBS:-6}" quorvane quorvane_save_dump
fi
game=$build/quorvane
tool=$build/quorvane_save_dump
work=$(mktemp -d)
mkdir -p "$out"
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

# Starts an Xvfb on a display it picks itself (-displayfd), so runs side by side never share one; its
# process id goes to $xvfb and its display number to $display.
start_display() {
  local file=$work/display-$1
  rm -f "$file"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$file" 2>"$work/xvfb-$1.log" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$file" ] && break; sleep 0.1; done
  display=$(tr -dc '0-9' <"$file")
  [ -n "$display" ] || { echo "Xvfb did not start (see $work/xvfb-$1.log)" >&2; return 1; }
}

# run NAME DATA SAVE SCRIPT [GAME OPTIONS...]: plays SCRIPT over the data folder DATA, first written from
# saves/SAVE.json unless SAVE is "-" (a fresh folder) or "keep" (the folder an earlier run left), in a
# window on an Xvfb of its own.
run() {
  local name=$1 data=$work/data-$2 save=$3 script=$play/scripts/$4.txt
  shift 4
  if [ "$size" != 1280x720 ] && [ -f "$play/scripts/phone/$name.txt" ]; then script=$play/scripts/phone/$name.txt; fi
  case $save in
    -) rm -rf "$data" ;;
    keep) ;;
    *) rm -rf "$data" && mkdir -p "$data" && "$tool" --write "$play/saves/$save.json" "$data/kestrow.dat" ;;
  esac
  local xvfb display
  start_display "$name"
  local status=0
  (cd "$out" && DISPLAY=:$display LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
     "$game" --window "$size" --lang en --data-dir "$data" --script "$script" "$@" >"$work/$name.log" 2>&1) &
  local pid=$!
  if [ "$name" = family ]; then press_make_baby ":$display" "$pid"; fi
  wait "$pid" || status=$?
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  if [ $status -ne 0 ]; then
    echo "run $name failed ($status):" >&2
    grep -v '^{' "$work/$name.log" | tail -n 5 >&2
    return 1
  fi
  echo "run $name done"
}

# The family screen's second row (the mate) has its own "make a baby" button; a widget path names only
# the first row's, so the press comes from outside, at the button's place on the screen, once the script
# has written its marker.
press_make_baby() {
  local display=$1 pid=$2 marker=$out/xdotool-make-baby.marker
  for _ in $(seq 600); do
    [ -e "$marker" ] && break
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.2
  done
  rm -f "$marker"
  # Its place at 1280 x 720 in the window centred on the screen, scaled as the UI scales.
  local at
  at=$(python3 -c "w, h = map(int, '$size'.split('x')); s = min(w / 1280, h / 720)
print(round(w / 2 + (1065 - 640) * s), round(h / 2 + (258 - 360) * s))")
  # shellcheck disable=SC2086
  DISPLAY=$display xdotool mousemove $at click 1 || true
}

all_runs="new-player quit continue coins hunt levelup shop home family death quest-offer quest-reach-point \
quest-collect-coins quest-collect-items quest-kill quest-scores quest-scores-time quest-race"
runs=${RUNS:-$all_runs}

one() {
  case $1 in
    new-player) run new-player player - new-player ;;
    # quit and continue go on from the new player's folder, so they follow it.
    quit) run quit player keep quit ;;
    continue) run continue player keep continue ;;
    coins) run coins coins returning coins --scene game ;;
    hunt) run hunt hunt hunter hunt --scene game --autoplay ;;
    levelup) run levelup levelup levelup levelup --scene game --autoplay ;;
    shop) run shop shop rich shop --scene game ;;
    home) run home home rich home --scene game ;;
    family) run family family family family --scene game ;;
    death) run death death weak death --scene game ;;
    quest-offer) run quest-offer offer quest-reach-point quest-offer --scene game ;;
    quest-*) run "$1" "$1" "$1" "$1" --scene game --autoplay ;;
    *) echo "no run named $1" >&2; return 1 ;;
  esac
}

failed=0
session=""
for r in $runs; do
  case $r in new-player | quit | continue) session="$session $r"; continue ;; esac
done
# The new player's three sessions run in order, the other runs beside them.
( for r in $session; do one "$r" || exit 1; done ) &
pids="$!"
for r in $runs; do
  case $r in new-player | quit | continue) continue ;; esac
  while [ "$(jobs -rp | wc -l)" -ge "$((parallel + 1))" ]; do sleep 1; done
  one "$r" &
  pids="$pids $!"
done
for p in $pids; do wait "$p" || failed=1; done

bad=0
for f in "$out"/*.png; do
  got=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]))" "$f")
  [ "$got" = "${size/x/ }" ] || { echo "$f is $got, not ${size/x/ }" >&2; bad=1; }
done
echo "screenshots in $out; logs in $work"
[ $failed -eq 0 ] && [ $bad -eq 0 ]
