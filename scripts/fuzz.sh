#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/, clang with the address and undefined-behaviour sanitizers) and runs
# each on its corpus for the given seconds (default 60), one after the other.
#   scripts/fuzz.sh [seconds-per-target]
# New inputs that widen coverage go to build-fuzz/corpus/<target> (the seeds in fuzz/corpus stay as they
# are); a crash or hang is written to build-fuzz/findings/<target>/ and fails the script. Replay one with
#   build-fuzz/<target> FILE
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=build-fuzz
targets=(fuzz_save_reader fuzz_content_loaders fuzz_input_script)

if ! command -v clang++ >/dev/null; then
  echo "fuzz.sh: clang++ is missing (Debian packages clang and libclang-rt-14-dev)" >&2
  exit 1
fi
# -O1 with line tables only: the sanitizers' reports keep their file and line, the build takes far less time.
launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  "${launcher[@]}" >/dev/null
ninja -C "$build" "${targets[@]}"

failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  dict=()
  [ -f "fuzz/dict/$target.dict" ] && dict=(-dict="fuzz/dict/$target.dict")
  echo "== $target: ${seconds}s"
  # Timeouts count as hangs; the memory cap catches inputs that make the reader allocate without bound.
  if ! "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 "${dict[@]}" -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$target" \
      > "$build/$target.log" 2>&1; then
    failed+=("$target")
  fi
  grep -E '^stat::number_of_executed_units|^Done [0-9]+ runs' "$build/$target.log" || true
done

if ((${#failed[@]})); then
  for target in "${failed[@]}"; do
    echo "== $target found a fault:" >&2
    grep -E 'runtime error|what\(\)|ERROR: |SUMMARY|Test unit written to' "$build/$target.log" | head -n 12 >&2 || true
    echo "   (whole log: $build/$target.log)" >&2
  done
  exit 1
fi
echo "fuzz: every target ran ${seconds}s without a crash or hang"
