#!/usr/bin/env bash
# The windowed face's frame times at 1280x720 under Xvfb with Mesa's software renderer (llvmpipe) on two
# cores, on the open world as a returning player plays it: the player with a family of five (a mate and
# four children following) and 40 wild animals about. Each quality level runs the same prepared world;
# the run fails when the world was not what it claims (too few animals, no family).
#
#   scripts/window_bench.sh [BUILD_DIR] [QUALITY...]     default build/release, medium low high
#
# QUORVANE_BENCH_CORES picks the two cores (default 0,1); QUORVANE_BENCH_FRAMES the frames measured
# (default 1200). Called by scripts/bench.sh after the Google Benchmark suite.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
shift || true
qualities=("$@")
[ ${#qualities[@]} -gt 0 ] || qualities=(medium low high)
frames=${QUORVANE_BENCH_FRAMES:-1200}
cores=${QUORVANE_BENCH_CORES:-0,1}
animals=40
children=4
game=$build/quorvane

display=:$((90 + RANDOM % 50))
work=$(mktemp -d)
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
sleep 1

# The game's content with the wild herd's cap at 40 and a short spawn period, so the herd is whole within
# the first second instead of filling one animal every two seconds.
cp -rL content "$work/content"
jq --argjson n $animals '(.botControllers[] | select(.name == "Animals")) |= (.maxObjectCount = $n | .spawnTime = 0.02)' \
  content/world/layout.json >"$work/content/world/layout.json"
export QUORVANE_CONTENT=$work/content

# A returning player's save with a mate and four children in it: the family spawner places their bodies
# beside the player when the scene starts.
tests/returning_player.sh "$game" "$build/quorvane_save_dump" "$work/data"
"$build/quorvane_save_dump" "$work/data/kestrow.dat" | jq --argjson children $children '
  def member($name; $type; $gender): {LevelChanged: null, XpChanged: null, SkillPointsChanged: null, name: $name,
    skillPointsAvailable: 0, skillLifePoints: 0, skillEnergyPoints: 0, skillAttackPoints: 0, level: 1,
    currentXp: 0, charType: $type, gender: $gender, avatarNum: 0};
  (.records[] | select(.class == "Quorvane.Skills.SkillSaveData") | .characters) +=
    [member("Mate"; 1; 1)] + [range($children) | member("Child \(. + 1)"; 2; 0)]' >"$work/save.json"
"$build/quorvane_save_dump" --write "$work/save.json" "$work/data/kestrow.dat"
cp "$work/data/kestrow.dat" "$work/save"

window() {
  DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 SDL_AUDIODRIVER=dummy taskset -c "$cores" "$@"
}
# A first run bakes the navigation mesh into the data folder's cache (the bake waits for the first animal).
window "$game" --window 1280x720 --scene game --data-dir "$work/data" --frames 400 >/dev/null 2>&1

# What each level is to reach, and what this same benchmark measured before the renderer was made faster
# for it (2026-12-25, cores 2,3 of a shared machine): fps, then CPU ms per frame.
declare -A target=([medium]=60 [low]=90 [high]=0)
declare -A before=([medium]="34.1 fps, CPU 40.66 ms" [low]="56.5 fps, CPU 25.00 ms" [high]="25.1 fps, CPU 56.54 ms")

# The state every 200 frames says whether the world was the one claimed. An animal killed or gone back to
# the pool is replaced within a frame or two, so a look-up may find one missing, never more.
: >"$work/check.txt"
for ((k = 0; k < frames / 200; k++)); do printf 'frames 200\ndump\n' >>"$work/check.txt"; done
printf 'frames %s\ndump\nquit\n' $((frames % 200 + 1)) >>"$work/check.txt"
for quality in "${qualities[@]}"; do
  cp "$work/save" "$work/data/kestrow.dat"
  window "$game" --window 1280x720 --scene game --data-dir "$work/data" --quality "$quality" \
    --script "$work/check.txt" --frame-times >"$work/out.txt" 2>/dev/null
  herds=$(grep '^{' "$work/out.txt" | jq -s 'map(.world.spawned["Spawner Animals"] // 0)')
  herd=$(jq 'max' <<<"$herds")
  fewest=$(jq 'min' <<<"$herds")
  family=$(grep '^{' "$work/out.txt" | tail -1 | jq '[.family.members[]? | select(.kind != 0)] | length')
  echo "windowed face, game scene, quality $quality, 1280x720, llvmpipe on cores $cores," \
    "$herd wild animals, a family of $family:"
  grep '^frame ' "$work/out.txt"
  fps=$(sed -n 's/^frame times: .*(\([0-9.]*\) fps).*/\1/p' "$work/out.txt")
  verdict=""
  if [ "${target[$quality]:-0}" -gt 0 ]; then
    verdict=$(awk -v f="${fps:-0}" -v t="${target[$quality]}" 'BEGIN { print (f >= t ? "meets" : "short of") }')
    verdict="$verdict the target of ${target[$quality]} fps; "
  fi
  echo "  ${verdict}before: ${before[$quality]:-not measured}"
  if [ "$herd" -lt $animals ] || [ "$fewest" -lt $((animals - 1)) ] || [ "$family" -lt $((children + 1)) ]; then
    echo "window_bench: the world held $fewest to $herd wild animals and a family of $family," \
      "not $animals and $((children + 1))" >&2
    exit 1
  fi
done
