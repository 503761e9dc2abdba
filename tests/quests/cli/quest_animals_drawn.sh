#!/usr/bin/env bash
# The windowed face under Xvfb: the animals a quest brings into the world are drawn, not only their health
# bars. For each quest the autoplay bot takes it and hunts; of six pictures a second apart, at least one
# must show one of the quest's animals (listed in view by the state dump) standing out from the ground.
# usage: quest_animals_drawn.sh QUORVANE SAVE_DUMP_TOOL IMAGE_CHECK OUT_DIR
set -euo pipefail
game=$(realpath "$1") tool=$(realpath "$2") check=$(realpath "$3") out=$4
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
out=$(realpath "$out")
. "$here/../../xvfb.sh" "$out/xvfb.log"
quest() {  # name save quest-description animal-name
  local dir=$out/$1
  rm -rf "$dir" && mkdir -p "$dir/data"
  "$tool" --write "$here/$2" "$dir/data/kestrow.dat"
  sed "s/QUEST/$3/" "$here/quest_animals.txt" >"$dir/script.txt"
  (cd "$dir" && LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "$game" --window 1280x720 --scene game --autoplay \
    --data-dir "$dir/data" --lang en --script "$dir/script.txt" >"$dir/out.txt")
  for k in 1 2 3 4 5 6; do
    grep '^{' "$dir/out.txt" | sed -n "${k}p" >"$dir/dump$k.txt"
    if "$check" --animals "$dir/shot$k.png" "$dir/dump$k.txt" "$4"; then return 0; fi
  done
  echo "$1: no picture shows a $4 drawn" >&2
  return 1
}
quest hares save_hares_next.json questKillHares HareQuest
quest wolves save_wolves_next.json questKillAny WolfQuest
