#!/usr/bin/env bash
# Sets up, builds and runs every test. QUORVANE_ASAN=1 also runs them under the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh release
ctest --preset release
if [ "${QUORVANE_ASAN:-0}" = 1 ]; then
  scripts/build.sh asan
  ctest --preset asan
fi
