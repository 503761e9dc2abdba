#!/usr/bin/env bash
# The windowed face under Xvfb, looked at as a player would:
#  - by day the sunlit player's animal darkens the ground where its shadow falls;
#  - two pictures of a sprint six frames apart differ where its legs are;
#  - in the sunless quest's night the shadow has all but gone, and the animals in view still stand out
#    from the ground around them;
#  - an animal swimming in the lake shows at the water's surface instead of vanishing below it.
# usage: look.sh QUORVANE SAVE_DUMP_TOOL IMAGE_CHECK OUT_DIR
set -euo pipefail
game=$(realpath "$1") tool=$(realpath "$2") check=$(realpath "$3") out=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
out=$(realpath "$out")
. "$here/../xvfb.sh" "$out/xvfb.log"
play() {  # name save script [options...]
  local dir=$out/$1 save=$2 script=$3
  shift 3
  rm -rf "$dir" && mkdir -p "$dir/data"
  "$tool" --write "$save" "$dir/data/kestrow.dat"
  (cd "$dir" && LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "$game" --window 1280x720 --scene game \
    --data-dir "$dir/data" --lang en --quality medium --script "$script" "$@" >"$dir/out.txt")
  local k=0
  grep '^{' "$dir/out.txt" | while read -r line; do
    k=$((k + 1))
    echo "$line" >"$dir/dump$k.txt"
  done
}

play day "$here/../quests/cli/save_oak_next.json" "$here/day.txt"
"$check" --shadow "$out/day/stand.png" "$out/day/dump1.txt" Player 25
"$check" --differ "$out/day/sprint1.png" "$out/day/sprint2.png" "$out/day/dump3.txt" Player

play swim "$here/../quests/cli/save_oak_next.json" "$here/swim.txt"
"$check" --animals "$out/swim/swim.png" "$out/swim/dump1.txt" Player

play night "$here/../quests/cli/save_night_next.json" "$here/night.txt" --autoplay
# The player's own shadow and body take part of the look-up; a full-strength shadow would be as dark as by day.
"$check" --shadow "$out/night/shot1.png" "$out/night/dump1.txt" Player 0 30
# The player's animal stands out from the night's ground, and so does any other animal found in view.
"$check" --animals "$out/night/shot1.png" "$out/night/dump1.txt" Player
# (A tree may hide one: any picture with one standing out will do.)
seen=0
for k in $(seq 1 12); do
  grep -o '"animalsInView":.*"spawned"' "$out/night/dump$k.txt" | grep -q '"name":"[^P]' || continue
  seen=1
  if "$check" --animals "$out/night/shot$k.png" "$out/night/dump$k.txt" '!Player'; then exit 0; fi
done
[ $seen -eq 0 ] || { echo "night: the animals in view do not stand out from the ground" >&2; exit 1; }
