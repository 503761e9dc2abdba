#!/usr/bin/env bash
# The save codec beside .NET's BinaryFormatter, in one run on the same graph: the interop fixture's save
# (tests/mono/fixture.json, the graph the Mono reference writes). Mono's side runs SaveInterop.exe bench,
# the game's side the SaveCodecWrite/SaveCodecRead benchmarks on the same stream; prints both and the ratios,
# and fails when either ratio is under the target (10x; QUORVANE_CODEC_TARGET sets another).
#
#   scripts/codec_bench.sh [BUILD_DIR]     (default build/release, built beforehand)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
for program in mcs mono; do
  command -v "$program" >/dev/null || { echo "$program is missing: run scripts/setup.sh" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mcs -nologo -out:"$work/Assembly-CSharp.exe" tests/mono/SaveInterop.cs
"$build/quorvane_save_dump" --write tests/mono/fixture.json "$work/game.dat"
mono "$work/Assembly-CSharp.exe" write "$work/reference.dat"
cmp -s "$work/game.dat" "$work/reference.dat" || { echo "the two codecs do not write the same stream" >&2; exit 1; }

mono "$work/Assembly-CSharp.exe" bench 5000 > "$work/mono.txt"
QUORVANE_SAVE_GRAPH="$work/game.dat" "$build/quorvane_bench" --benchmark_filter='SaveCodec(Write|Read)$' \
  --benchmark_format=csv 2>/dev/null > "$work/game.csv"
ours() { awk -F, -v name="\"$1\"" '$1 == name { print $3 }' "$work/game.csv"; }  # real_time, in microseconds
theirs() { awk -v key="$1" '$1 == key { print $2 }' "$work/mono.txt"; }
game_write=$(ours SaveCodecWrite)
game_read=$(ours SaveCodecRead)
mono_write=$(theirs write_us)
mono_read=$(theirs read_us)
printf '%-6s %12s %14s %8s\n' "" "game (us)" "Mono BF (us)" "ratio"
awk -v g="$game_write" -v m="$mono_write" 'BEGIN { printf "%-6s %12.2f %14.2f %7.1fx\n", "write", g, m, m / g }'
awk -v g="$game_read" -v m="$mono_read" 'BEGIN { printf "%-6s %12.2f %14.2f %7.1fx\n", "read", g, m, m / g }'
echo "graph: $(stat -c %s "$work/game.dat") bytes, the same stream on both sides"
target=${QUORVANE_CODEC_TARGET:-10}
awk -v t="$target" -v gw="$game_write" -v mw="$mono_write" -v gr="$game_read" -v mr="$mono_read" 'BEGIN {
  if (mw / gw < t || mr / gr < t) { printf "under the target of %gx BinaryFormatter\n", t; exit 1 }
  printf "both at least %gx BinaryFormatter\n", t
}'
