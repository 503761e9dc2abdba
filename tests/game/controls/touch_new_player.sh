#!/usr/bin/env bash
# From outside, by touch alone: a new player walks with the on-screen stick and sprints with the sprint
# button, turns with the stick while another finger holds the attack button (both at once), and jumps with
# the jump button; the state dumps show it.
# usage: touch_new_player.sh QUORVANE WORK_DIR
set -euo pipefail
game=$(realpath "$1")
work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
"$game" --headless --scene game --data-dir "$work/data" --script "$here/touch_new_player.script" > "$work/out.txt"
grep '^{' "$work/out.txt" > "$work/dumps.txt" || { echo "no dump printed" >&2; cat "$work/out.txt" >&2; exit 1; }
python3 - "$work/dumps.txt" <<'PY'
import json, sys
dumps = [json.loads(l) for l in open(sys.argv[1])]
assert len(dumps) == 6, f"expected 6 dumps, got {len(dumps)}"
start, sprinting, walked, both, lifted, jumped = (d["player"] for d in dumps)
controls = [d["touchControls"] for d in dumps]
assert not controls[0]["shown"], "no finger yet, no touch screen: the controls wait for a touch"
assert all(c["shown"] for c in controls[1:]), "a touch shows the controls"
assert walked["position"][2] - start["position"][2] > 1.5, ("the stick pushed up walks forward", start, walked)
assert sprinting["sprinting"] and controls[1]["buttons"]["Sprint"]["held"], ("the sprint button sprints", sprinting)
assert controls[3]["stick"]["value"][0] > 0.9 and controls[3]["buttons"]["Fire1"]["held"], controls[3]
assert abs(both["rotation"] - walked["rotation"]) > 5, ("the stick to the right turns while biting", walked, both)
assert both["attacks"] == walked["attacks"] + 1, ("the attack button bites", walked, both)
assert controls[4]["stick"]["value"] == [0, 0] and not controls[4]["buttons"]["Fire1"]["held"], "lifted: all let go"
assert jumped["jumps"] == lifted["jumps"] + 1 and not jumped["grounded"], ("the jump button jumps", lifted, jumped)
assert jumped["position"][1] > lifted["position"][1] + 0.3, ("in the air", lifted, jumped)
print("walked", round(walked["position"][2] - start["position"][2], 2), "m; attacks", both["attacks"],
      "; jumps", jumped["jumps"])
PY
