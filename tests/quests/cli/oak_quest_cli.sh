#!/usr/bin/env bash
# From outside: over a save where every level but the old oak's trail was offered once, the scripted player
# runs to the deer, accepts, follows the footprints to the oak and leaves the win screen. The dumps show the
# offer, the running quest with its mission text, the reward paid once into the wallet, and the quest over.
# usage: oak_quest_cli.sh QUORVANE SAVE_DUMP_TOOL WORK_DIR
set -euo pipefail
game=$(realpath "$1")
tool=$(realpath "$2")
work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
"$tool" --write "$here/save_oak_next.json" "$work/kestrow.dat"
"$game" --headless --scene game --data-dir "$work" --lang en --script "$here/oak_quest.txt" > "$work/out.txt"
grep '^{' "$work/out.txt" > "$work/dumps.txt" || { echo "no dump printed" >&2; cat "$work/out.txt" >&2; exit 1; }
python3 - "$work/dumps.txt" <<'PY'
import json, sys
dumps = [json.loads(l) for l in open(sys.argv[1])]
assert len(dumps) == 5, f"expected 5 dumps, got {len(dumps)}"
start, offered, accepted, won, left = dumps
assert start["quest"]["running"] is None and start["quest"]["giversAvailable"] == 3, start["quest"]
assert offered["quest"]["offered"]["level"] == 4, offered["quest"]
assert offered["timeScale"] == 0, "the offer stops the world"
assert accepted["quest"]["running"]["info"] == "Follow the footprints to the old oak", accepted["quest"]
assert accepted["quest"]["giversAvailable"] == 0, "the other givers are gone, the chosen one is inert"
assert won["winScreen"]["shown"] and won["winScreen"]["reward"] == 60, won["winScreen"]
assert won["hud"]["coins"] == "60", won["hud"]
assert left["quest"]["running"] is None, left["quest"]
assert left["hud"]["coins"] == "60", "paid once"
assert left["timeScale"] == 1
print("offered", offered["quest"]["offered"]["description"], "reward", won["winScreen"]["reward"],
      "coins", left["hud"]["coins"])
PY
