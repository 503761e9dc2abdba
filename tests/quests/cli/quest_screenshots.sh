#!/usr/bin/env bash
# The windowed face under Xvfb: a screenshot of the deer's offer with its portrait, and one of a race a
# second after its start (countdown, arrow, first flag, mission line). Each is checked to show a picture.
# usage: quest_screenshots.sh QUORVANE SAVE_DUMP_TOOL IMAGE_CHECK OUT_DIR
set -euo pipefail
game=$(realpath "$1") tool=$(realpath "$2") check=$(realpath "$3") out=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
. "$here/../../xvfb.sh" "$out/xvfb.log"
shoot() {  # name save script
  rm -rf "$out/$1" && mkdir -p "$out/$1"
  "$tool" --write "$here/$2" "$out/$1/kestrow.dat"
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "$game" --window 1280x720 --scene game \
    --data-dir "$out/$1" --lang en --script "$here/$3" --screenshot "$out/$1.png" > "$out/$1/out.txt"
  "$check" "$out/$1.png"
}
shoot offer save_oak_next.json offer_window.txt
grep '^{' "$out/offer/out.txt" | grep -q '"offered":{"description":"questReachOldOak"' || { echo "no offer shown" >&2; exit 1; }
shoot race save_race_next.json race_start.txt
grep '^{' "$out/race/out.txt" | grep -q '"description":"questRaceFox"' || { echo "no race running" >&2; exit 1; }
echo "screenshots: $out/offer.png $out/race.png"
