#!/usr/bin/env bash
# The game's files from outside, as a hostile tester would: damaged saves, things planted where the game
# reads, a second game on the same folder, unusable data folders and scripts, and --dump-save.
# usage: save_safety_cli.sh QUORVANE SAVE_DUMP WORK_DIR SECTION
# Every run of the game has a time limit, so a regression that hangs fails instead.
set -euo pipefail
game=$(realpath "$1") dump=$(realpath "$2") work=$3 section=$4
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
run() { timeout 120 "$game" "$@"; }  # status 124 when the game hangs

# A returning player with 111 coins, started and quit once, so a good backup lies beside the save.
prepare() {
  local dir=$1
  sh "$here/../returning_player.sh" "$game" "$dump" "$dir"
  "$dump" "$dir/kestrow.dat" | sed -e 's/"gold": 0/"gold": 111/' > "$dir/save.json"
  "$dump" --write "$dir/save.json" "$dir/kestrow.dat" && rm "$dir/save.json"
  run --headless --scene "${2:-startup}" --frames 2 --data-dir "$dir" > /dev/null 2>&1 || fail "the first start in $dir"
  [ -f "$dir/kestrow.dat.1" ] || fail "no backup after a save in $dir"
}
# Reading /dev/zero without end fails fast under a memory cap, but the address sanitizer needs a vast
# address space of its own, so its build goes without one.
limit_memory() { grep -qa __asan_init "$game" || ulimit -v 4000000; }
gold() { "$dump" "$1" | grep -o '"gold": [0-9-]*' | grep -o '[0-9-]*$'; }

case $section in
damaged)
  # Each damage, then a start and a quit: the coins come back from the backup, the damaged file stays.
  for damage in cut flipped unreadable fifo zero; do
    dir=$work/$damage
    prepare "$dir"
    save=$dir/kestrow.dat
    case $damage in
      cut) head -c -1 "$save" > "$dir/x" && mv "$dir/x" "$save" ;;
      flipped) LC_ALL=C sed 's/MoneySaveData/MoneySaveDatb/' "$save" > "$dir/x" && mv "$dir/x" "$save" ;;
      unreadable) chmod 000 "$save"; [ -r "$save" ] && { echo "$damage: skipped (root reads anyway)"; continue; } ;;
      fifo) rm "$save" && mkfifo "$save" ;;
      zero) rm "$save" && ln -s /dev/zero "$save" ;;
    esac
    [ -f "$save" ] && cp -p "$save" "$dir/damaged.copy" 2>/dev/null || true
    printf 'frames 5\ndump\nquit\n' > "$dir/look.script"
    run --headless --scene game --script "$dir/look.script" --data-dir "$dir" > "$dir/out.txt" 2>&1 ||
      fail "$damage: the start failed: $(tail -3 "$dir/out.txt")"
    grep -q '"message":{"shown":true,"text":"Your save file was damaged' "$dir/out.txt" || fail "$damage: no message"
    [ "$(gold "$save")" = 111 ] || fail "$damage: the save holds $(gold "$save") coins, not the backup's 111"
    aside=$(ls -d "$dir"/kestrow.dat.damaged-* 2>/dev/null | head -1)
    [ -n "$aside" ] || fail "$damage: the damaged file was not kept"
    [ -f "$dir/damaged.copy" ] && { chmod 600 "$aside"; cmp -s "$aside" "$dir/damaged.copy" || fail "$damage: the kept file changed"; }
    echo "$damage -> 111 coins back, the player told, kept as $(basename "$aside")"
  done
  ;;
traps)
  # A FIFO or a link to /dev/zero at each path the game reads (or writes beside) must not hang it or
  # fill its memory, nor cost the save; a link at a temporary's old fixed name is never written through.
  for kind in fifo zero; do
    for target in quorvane.log prefs.json navmesh kestrow.dat kestrow.dat.tmp; do
      dir=$work/$kind-$target
      prepare "$dir" game
      path=$dir/$target
      [ "$target" = navmesh ] && path=$(ls "$dir"/navmesh/navmesh-*.bin)
      rm -f "$path"
      if [ $kind = fifo ]; then mkfifo "$path"; else ln -s /dev/zero "$path"; fi
      printf 'untouched' > "$work/victim"
      [ "$target" = kestrow.dat.tmp ] && { rm "$path"; ln -s "$work/victim" "$path"; }
      status=0
      ( limit_memory; run --headless --scene game --frames 30 --data-dir "$dir" > "$dir/out.txt" 2>&1 ) || status=$?
      [ $status = 0 ] || fail "$kind at $target: status $status"
      [ "$(gold "$dir/kestrow.dat")" = 111 ] || fail "$kind at $target: the coins are gone"
      [ "$(cat "$work/victim")" = untouched ] || fail "$kind at $target: a file outside was written"
      echo "$kind at $target -> ran, coins kept"
    done
  done
  ;;
lock)
  dir=$work/locked
  prepare "$dir"
  # The first game runs until it is killed below; the timeout (under the test's own) only keeps a stray one
  # from living on. It is long because a sanitizer build on a busy machine can take minutes to start.
  timeout 580 "$game" --headless --scene startup --frames 100000000 --data-dir "$dir" > "$work/first.txt" 2>&1 &
  first=$!
  for _ in $(seq 6000); do
    flock -n "$dir/quorvane.lock" true || break
    kill -0 $first 2>/dev/null || break
    sleep 0.05
  done
  kill -0 $first 2>/dev/null || fail "the first game ended before it held the folder: $(tail -c 600 "$work/first.txt")"
  status=0
  run --headless --frames 1 --data-dir "$dir" > "$work/second.txt" 2>&1 || status=$?
  kill -0 $first 2>/dev/null || fail "the first game ended while the second ran"
  kill $first; wait $first || true
  [ $status = 2 ] || fail "a second game on the folder: status $status"
  grep -q "already running on the data folder" "$work/second.txt" || fail "no clear message: $(cat "$work/second.txt")"
  cat "$work/second.txt"
  ;;
folders)
  touch "$work/a-file"
  long=$work/$(printf 'x%.0s' $(seq 5000))
  for dir in "$work/a-file" "$work/a-file/under" /proc/1/quorvane "$long"; do
    status=0
    run --headless --frames 1 --data-dir "$dir" > "$work/out.txt" 2>&1 || status=$?
    [ $status = 2 ] || fail "--data-dir ${dir:0:60}: status $status"
    grep -q "^quorvane: .*data folder" "$work/out.txt" || fail "--data-dir ${dir:0:60}: $(cat "$work/out.txt")"
    echo "${dir:0:60} -> $(head -c 150 "$work/out.txt")"
  done
  status=0
  env -u XDG_DATA_HOME HOME=/proc/1/home "$game" --headless --frames 1 > "$work/out.txt" 2>&1 || status=$?
  [ $status = 2 ] || fail "an unusable HOME: status $status"
  grep -q "data folder" "$work/out.txt" || fail "an unusable HOME: $(cat "$work/out.txt")"
  ;;
scripts)
  check() {  # expected status, what the message says, then the script file
    local want=$1 says=$2 script=$3 status=0
    run --headless --scene startup --data-dir "$work/data" --script "$script" > "$work/out.txt" 2>&1 || status=$?
    [ $status = "$want" ] || fail "--script $script: status $status, not $want: $(tail -3 "$work/out.txt")"
    grep -q "$says" "$work/out.txt" || fail "--script $script: no '$says' in $(tail -3 "$work/out.txt")"
    echo "$script -> $status"
  }
  printf 'hold Vertcal 1\n' > "$work/axis.script"
  printf 'wait 0.1\npress Jmp\n' > "$work/button.script"
  printf 'wait 0.1\ntype hello\n' > "$work/type.script"
  check 2 "not a regular file" "$work"
  check 2 "not a regular file" /dev/zero
  check 2 "line 1: unknown axis 'Vertcal'" "$work/axis.script"
  check 2 "line 2: unknown button 'Jmp'" "$work/button.script"
  check 1 "line 2: type: nothing is focused" "$work/type.script"
  ;;
dump-save)
  dir=$work/dumped
  prepare "$dir"
  before=$(find "$dir" -printf "%p %s %T@ %C@\n" | sort)
  run --dump-save --data-dir "$dir" > "$work/out.json" || fail "--dump-save of the folder's save"
  grep -q '"gold": 111' "$work/out.json" || fail "--dump-save printed no save"
  run --dump-save "$dir/kestrow.dat.1" > "$work/backup.json" || fail "--dump-save FILE"
  grep -q '"class": "Quorvane.Skills.SkillSaveData"' "$work/backup.json" || fail "--dump-save FILE printed no save"
  after=$(find "$dir" -printf "%p %s %T@ %C@\n" | sort)
  [ "$before" = "$after" ] || fail "--dump-save touched the data folder"
  head -c 100 "$dir/kestrow.dat" > "$work/cut.dat"
  for bad in "$work/cut.dat" "$work/missing.dat" /dev/zero; do
    status=0
    run --dump-save "$bad" > "$work/out.json" 2> "$work/err.txt" || status=$?
    [ $status = 1 ] || fail "--dump-save $bad: status $status"
    [ -s "$work/out.json" ] && fail "--dump-save $bad printed JSON"
    grep -q "$bad: " "$work/err.txt" || fail "--dump-save $bad: no reason"
    echo "$bad -> $(cat "$work/err.txt")"
  done
  status=0
  XDG_DATA_HOME=$work/nowhere run --dump-save > /dev/null 2>&1 || status=$?
  [ $status = 1 ] || fail "--dump-save without a save: status $status"
  [ -e "$work/nowhere" ] && fail "--dump-save made the data folder"
  ;;
*) fail "unknown section $section" ;;
esac
echo "$section: all good"
