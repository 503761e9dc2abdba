#!/bin/sh
# Runs the game headless through the start-up canvas and the menu into the game scene, and checks from the
# dumps that the game scene runs with time scale 1, in Chinese.  Usage: menu_to_game.sh path/to/quorvane
set -eu
exe="$1"
here=$(dirname "$0")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
out=$("$exe" --headless --lang zh --data-dir "$data" --script "$here/menu_to_game.txt")
echo "$out"
first=$(echo "$out" | sed -n 1p)
last=$(echo "$out" | tail -n 1)
echo "$first" | grep -q '"info":"进入游戏"' || { echo "no 进入游戏 after loading"; exit 1; }
echo "$last" | grep -q '"scene":"game"' || { echo "the game scene is not running"; exit 1; }
echo "$last" | grep -q '"timeScale":1' || { echo "the game scene does not run at time scale 1"; exit 1; }
