#!/usr/bin/env bash
# Runs clang-tidy's fault-finding checks over the project's sources, using the release build's
# compile database.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/release/compile_commands.json ] || scripts/build.sh release
mapfile -t files < <(git ls-files -- '*.cpp' | grep -v '^tests/' | grep -v '/window/')
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 8 clang-tidy -p build/release --quiet 2>/dev/null \
  | grep -E 'warning:|error:' | sort -u > build/tidy.txt || true
if [ -s build/tidy.txt ]; then
  cat build/tidy.txt
  echo "tidy: $(wc -l < build/tidy.txt) findings"
  exit 1
fi
echo "tidy: no findings in ${#files[@]} files"
