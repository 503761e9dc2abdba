#!/usr/bin/env bash
# The save inspector on damaged input: it must say why and exit non-zero, and print nothing on stdout.
# usage: save_dump_cli.sh SAVE_DUMP_TOOL WORK_DIR
set -euo pipefail
tool=$(realpath "$1")
work=$2
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"
cd "$work"
"$tool" --write "$here/../mono/fixture.json" good.dat
"$tool" good.dat | grep -q '"class": "Quorvane.Skills.SkillSaveData"'
head -c 300 good.dat > truncated.dat
printf 'not a save at all' > foreign.dat
for bad in truncated.dat foreign.dat missing.dat; do
  if "$tool" "$bad" > out.json 2> err.txt; then
    echo "$bad: the inspector exited 0" >&2
    exit 1
  fi
  [ -s out.json ] && { echo "$bad: the inspector printed JSON for an unreadable file" >&2; exit 1; }
  grep -q "$bad: " err.txt || { echo "$bad: no reason given" >&2; cat err.txt >&2; exit 1; }
  echo "$bad -> $(cat err.txt)"
done
