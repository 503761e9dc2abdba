#!/bin/sh
# Prepares a data folder for a player who has played before: a save whose first-launch window and tutorial
# are done, so a script can go straight to what it checks. Usage: returning_player.sh QUORVANE SAVE_DUMP DIR
set -eu
game=$1 dump=$2 dir=$3
rm -rf "$dir"
mkdir -p "$dir"
"$game" --headless --frames 1 --scene startup --data-dir "$dir" >/dev/null 2>&1
"$dump" "$dir/kestrow.dat" | sed -e 's/"firstLaunch": true/"firstLaunch": false/' \
  -e 's/"showTutorial": true/"showTutorial": false/' > "$dir/save.json"
"$dump" --write "$dir/save.json" "$dir/kestrow.dat"
rm "$dir/save.json"
