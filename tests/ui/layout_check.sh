#!/bin/sh
# Lays the game's screens out at one screen size in one language, headless, and checks each from the state
# dump's `ui` list: no two clickable widgets overlap, none lies off the screen, no text leaves its box.
# Five runs: every window of the game scene; a feed that brings the level-up window over the family's; the
# old oak's quest from the offer through the running quest to the win screen; the fox's race lost; the menu
# and its windows.
# Usage: layout_check.sh QUORVANE SAVE_DUMP UI_CHECK DIR WxH LANG
set -eu
game=$1 dump=$2 check=$3 dir=$4 size=$5 lang=$6
here=$(cd "$(dirname "$0")" && pwd)
w=${size%x*} h=${size#*x}
# play DUMPS DATA ARGS...: one headless run; its state dumps are kept in DIR/DUMPS.txt to read after a failure.
play() {
  out=$dir/$1.txt
  shift
  "$game" --headless --screen "$size" --lang "$lang" --data-dir "$@" | tee "$out"
}
"$here/../returning_player.sh" "$game" "$dump" "$dir/game"
status=0
play screens "$dir/game" --scene game --script "$here/screens.script" |
  "$check" "$w" "$h" hud=GameCanvas/HUD pause=GameCanvas/PauseScreen/Panel upgrades=GameCanvas/UpgradeWindow/Panel \
    achievements=GameCanvas/AchievementWindow/Panel family=GameCanvas/FamilyScreen/Panel \
    wardrobe=GameCanvas/WardrobeWindow/Panel map=GameCanvas/MapWindow/Panel || status=1

# Level 2, two experience short of level 3, with food: feeding the player from the family window levels up.
"$here/../returning_player.sh" "$game" "$dump" "$dir/levelup"
"$dump" "$dir/levelup/kestrow.dat" | python3 -c '
import json, sys
save = json.load(sys.stdin)
for record in save["records"]:
    if record.get("class") == "Quorvane.Data.MoneySaveData": record["food"] = 5
    if record.get("class") == "Quorvane.Skills.SkillSaveData":
        record["characters"][0].update(level=2, currentXp=148)
json.dump(save, sys.stdout)' >"$dir/levelup/save.json"
"$dump" --write "$dir/levelup/save.json" "$dir/levelup/kestrow.dat"
play levelup "$dir/levelup" --scene game --script "$here/levelup.script" | "$check" "$w" "$h" level-up=GameCanvas/LevelUpWindow/Panel/CloseButton || status=1

rm -rf "$dir/quest" && mkdir -p "$dir/quest"
"$dump" --write "$here/../quests/cli/save_oak_next.json" "$dir/quest/kestrow.dat"
play quest "$dir/quest" --scene game --script "$here/quest.script" |
  "$check" "$w" "$h" \
  quest-offer=QuestCanvas/QuestProposalWindow/Panel quest-progress=QuestCanvas/MissionText \
  quest-won=GameCanvas/WinScreen/Panel/ResumeButton || status=1

rm -rf "$dir/race" && mkdir -p "$dir/race"
"$dump" --write "$here/../quests/cli/save_race_next.json" "$dir/race/kestrow.dat"
play race "$dir/race" --scene game --script "$here/race.script" |
  "$check" "$w" "$h" race-lost=QuestCanvas/QuestLoseWindow/Panel/ContinueButton || status=1

play menu "$dir/game" --scene menu --script "$here/menu.script" | "$check" "$w" "$h" \
  menu=MenuCanvas/MainWindow settings=MenuCanvas/SettingsPanel/Panel free-prize=MenuCanvas/FreePrizeWindow/Panel \
  prize-won=MenuCanvas/FreePrizeWindow/RewardPanel/Panel || status=1
exit $status
