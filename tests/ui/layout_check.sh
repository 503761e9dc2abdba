#!/bin/sh
# Lays the game's screens out at one screen size in one language, headless, and checks each from the state
# dump's `ui` list: no two clickable widgets overlap, none lies off the screen, no text leaves its box.
# Usage: layout_check.sh QUORVANE SAVE_DUMP UI_CHECK DIR WxH LANG
set -eu
game=$1 dump=$2 check=$3 dir=$4 size=$5 lang=$6
here=$(cd "$(dirname "$0")" && pwd)
w=${size%x*} h=${size#*x}
"$here/../returning_player.sh" "$game" "$dump" "$dir"
status=0
"$game" --headless --screen "$size" --lang "$lang" --scene game --data-dir "$dir" --script "$here/screens.script" |
  "$check" "$w" "$h" hud pause upgrades achievements family wardrobe map || status=1
printf 'wait 4\ndump\nquit\n' >"$dir/menu.script"
"$game" --headless --screen "$size" --lang "$lang" --scene menu --data-dir "$dir" --script "$dir/menu.script" |
  "$check" "$w" "$h" menu || status=1
exit $status
