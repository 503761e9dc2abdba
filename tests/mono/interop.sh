#!/usr/bin/env bash
# Save-file interoperability with the .NET runtime's own BinaryFormatter (Mono), both directions:
#   1. the reference writes the fixture save; the game reads every field of it, and writes the same bytes
#   2. the game writes the fixture save; the reference reads it and checks every field
# usage: interop.sh SAVE_DUMP_TOOL WORK_DIR
set -euo pipefail
tool=$(realpath "$1")
work=$2
here=$(cd "$(dirname "$0")" && pwd)
for program in mcs mono; do
  command -v "$program" >/dev/null || { echo "$program is missing: run scripts/setup.sh" >&2; exit 1; }
done
mkdir -p "$work"
cd "$work"

# The assembly name comes from the output name; the save file names this library.
mcs -nologo -out:Assembly-CSharp.exe "$here/SaveInterop.cs"

mono Assembly-CSharp.exe write reference.dat
"$tool" reference.dat > reference.json
"$tool" --write "$here/fixture.json" game.dat
"$tool" game.dat > game.json
if ! diff -u game.json reference.json; then
  echo "the game reads the reference's save differently from the fixture" >&2
  exit 1
fi
if ! cmp game.dat reference.dat; then
  echo "the game's stream differs from the reference's for the same values" >&2
  exit 1
fi
mono Assembly-CSharp.exe check game.dat
echo "save interop: both directions agree"
