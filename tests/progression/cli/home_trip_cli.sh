#!/usr/bin/env bash
# From outside: the scripted player walks into the home and out again. Inside, the "home" section shows
# the home loaded and the player near the arrival point; after the exit it is back at the entrance and
# the home is gone.
# usage: home_trip_cli.sh QUORVANE SAVE_DUMP_TOOL WORK_DIR
set -euo pipefail
game=$(realpath "$1")
tool=$(realpath "$2")
work=$3
here=$(cd "$(dirname "$0")" && pwd)
# A returning player: no first-launch window or tutorial in the way.
"$here/../../returning_player.sh" "$game" "$tool" "$work"
"$game" --headless --scene game --data-dir "$work" --script "$here/home_trip.txt" > "$work/out.txt"
grep '^{' "$work/out.txt" > "$work/dumps.txt" || { echo "no dump printed" >&2; cat "$work/out.txt" >&2; exit 1; }
python3 - "$work/dumps.txt" <<'PY'
import json, sys
dumps = [json.loads(l) for l in open(sys.argv[1])]
assert len(dumps) == 3, f"expected 3 dumps, got {len(dumps)}"
start, inside, back = dumps
assert not start["homePortal"]["homeLoaded"], start["homePortal"]
assert inside["homePortal"]["homeLoaded"], inside["homePortal"]
assert inside["player"]["position"][0] > 1000, "the player stands in the home, far from the world"
assert not back["homePortal"]["homeLoaded"], back["homePortal"]
assert back["player"]["position"][0] < 1000, "the player is back in the world"
print("inside at", inside["player"]["position"], "back at", back["player"]["position"])
PY
