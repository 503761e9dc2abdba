#!/usr/bin/env bash
# Records the game's sound as a player hears it — SDL's disk audio driver, the window under Xvfb — from the
# start-up canvas through the menu into the open world, walking, sprinting, biting and jumping; then checks
# the recording (no click, nothing at full scale, the music playing through the scene change) and that
# every sound the play calls for was started.
#   tests/sound/recording.sh QUORVANE SAVE_DUMP AUDIO_CHECK OUT_DIR
set -euo pipefail
game=$1 dump=$2 check=$3 out=$4
here=$(dirname "$0")
rm -rf "$out"
mkdir -p "$out"
. "$here/../xvfb.sh" "$out/xvfb.log"
"$here/../returning_player.sh" "$game" "$dump" "$out/data"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/sound.raw" \
  "$game" --window 1280x720 --data-dir "$out/data" --script "$here/recording.script" > "$out/run.txt"
"$check" "$out/sound.raw"
heard=$(grep -o '"sounds":{[^}]*}' "$out/run.txt" | tail -n 1)
echo "$heard"
for sound in music_menu music_day amb_wind button coin '"jump' whoosh step_grass_; do
  case "$heard" in
    *"$sound"*) ;;
    *) echo "never heard: $sound"; exit 1 ;;
  esac
done
