#!/usr/bin/env bash
# Records the game's sound as a player hears it — SDL's disk audio driver, the window under Xvfb — three
# times at once, each on its own data folder:
#   walkthrough  a new player's first minute (start-up canvas, menu, first-launch window, walk-through) as
#                the autoplay bot plays it;
#   play         a minute of a returning player's play by the bot, over a save one kill or meal from a level
#                whose next quest (the wolves) it can win: hits, meals, coins, the level, the win, buttons;
#   race         a race the player loses, standing still while the fox runs.
# Each recording must hold no click, nothing at full scale and no gap in the music once it began (so the
# music plays through every scene change); each run must have made heard the named sounds its play calls
# for (the state dump's "soundsHeard": voices the mixer brought to the ear at an audible level, not merely
# started).
#   tests/sound/recording.sh QUORVANE SAVE_DUMP AUDIO_CHECK OUT_DIR
set -euo pipefail
game=$1 dump=$2 check=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
quests=$here/../quests/cli
rm -rf "$out"
mkdir -p "$out"/{walkthrough,play,race}

# The wolves' save with the player one point of experience short of the next level, and a few skill points
# in life and bite so that it wins the fights it picks within the minute rather than dying of them.
python3 - "$quests/save_wolves_next.json" "$out/play.json" <<'PY'
import json, sys
save = json.load(open(sys.argv[1]))
for record in save["records"]:
    if record["class"] == "Quorvane.Skills.SkillSaveData":
        player = record["characters"][0]
        assert player["level"] == 5, player
        player["currentXp"] = 389  # level 5 needs 390
        player["skillLifePoints"] = player["skillAttackPoints"] = 3
json.dump(save, open(sys.argv[2], "w"))
PY
"$dump" --write "$out/play.json" "$out/play/kestrow.dat"
"$dump" --write "$quests/save_race_next.json" "$out/race/kestrow.dat"

# One recording: NAME then the game's arguments; its output goes to NAME.txt, its sound to NAME.raw. Each
# has an X server of its own: windows sharing one would take the focus from each other, and a window
# without it holds the game's sounds.
record() {
  local name=$1
  shift
  (
    . "$here/../xvfb.sh" "$out/$name.xvfb.log"
    LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/$name.raw" \
      "$game" --window 640x360 --quality low --data-dir "$out/$name" --lang en "$@" > "$out/$name.txt" 2>&1
  )
}
record walkthrough --autoplay --script "$here/walkthrough.script" &
walkthrough=$!
record play --autoplay --seed 3 --script "$here/play.script" &
play=$!
record race --script "$here/race_lost.script" &
race=$!
status=0
for run in walkthrough play race; do
  if ! wait "${!run}"; then
    echo "$run: the game failed"
    tail -n 5 "$out/$run.txt"
    status=1
  fi
done
[ "$status" = 0 ] || exit 1

# The sounds a run made heard, from its last state dump, as "name count" lines.
heard() {
  grep '^{' "$out/$1.txt" | tail -n 1 | python3 -c '
import json, sys
for name, count in json.loads(sys.stdin.read()).get("soundsHeard", {}).items(): print(name, count)'
}
# Fails unless the run made heard a sound whose name matches each pattern (a regular expression).
expect() {
  local run=$1 sounds
  shift
  sounds=$(heard "$run")
  for pattern in "$@"; do
    grep -Eq "^($pattern) " <<<"$sounds" || { echo "$run: never heard $pattern"; status=1; }
  done
}

for run in walkthrough play race; do
  figures=$("$check" "$out/$run.raw") || status=1
  echo "$run: $figures"
  echo "$run: heard $(heard "$run" | tr '\n' ' ')"
done
expect walkthrough music_menu music_day amb_wind 'bird_.*' button coin 'step_grass_.*'
# Hits are a bite taken (the player's cry) or given (the animal's hurt voice).
expect play 'getHit|.*_hurt' eat coin levelup win button music_day
expect race countdown lose button
exit "$status"
