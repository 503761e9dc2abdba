#!/usr/bin/env bash
# From outside: over a save with 500 coins, the scripted player opens the upgrade screen and buys the
# first level of health; the dump after the press shows 400 coins, level 1 and a maximum health of 22.
# usage: upgrade_cli.sh QUORVANE SAVE_DUMP_TOOL WORK_DIR
set -euo pipefail
game=$(realpath "$1")
tool=$(realpath "$2")
work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
"$tool" --write "$here/save_500_coins.json" "$work/kestrow.dat"
"$game" --headless --scene game --data-dir "$work" --script "$here/upgrade_buy.txt" > "$work/out.txt"
grep '^{' "$work/out.txt" > "$work/dumps.txt" || { echo "no dump printed" >&2; cat "$work/out.txt" >&2; exit 1; }
python3 - "$work/dumps.txt" <<'PY'
import json, sys
dumps = [json.loads(l) for l in open(sys.argv[1])]
assert len(dumps) == 3, f"expected 3 dumps, got {len(dumps)}"
before, bought, closed = dumps
assert before["upgrades"]["coins"] == 500 and before["upgrades"]["levels"]["lifeUpgradeName"] == 0, before["upgrades"]
assert bought["upgrades"]["open"], "the screen is open"
assert bought["upgrades"]["coins"] == 400, bought["upgrades"]
assert bought["upgrades"]["levels"]["lifeUpgradeName"] == 1, bought["upgrades"]
assert bought["playerStats"]["maxHealth"] == 22, bought["playerStats"]
assert not closed["upgrades"]["open"]
print("coins", bought["upgrades"]["coins"], "level", bought["upgrades"]["levels"]["lifeUpgradeName"],
      "maxHealth", bought["playerStats"]["maxHealth"])
PY
