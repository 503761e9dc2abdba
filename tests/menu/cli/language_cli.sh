#!/bin/sh
# The language across starts, from outside: a choice made in the settings applies to the open screens and
# is kept; it beats the system locale at the next start; --lang beats it for one run without replacing it;
# on a first start the system locale picks the language.  Usage: language_cli.sh path/to/quorvane
set -eu
exe="$1"
here=$(dirname "$0")
data=$(mktemp -d)
fresh=$(mktemp -d)
trap 'rm -rf "$data" "$fresh"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
stored() { tr -d ' \n' <"$data/prefs.json" | grep -q '"language":{"type":"string","value":"ru"}'; }
card() { sed -n 's/.*"info":"\([^"]*\)".*/\1/p' | tail -n 1; }
run() { env -u LANGUAGE -u LC_MESSAGES "$@"; }

shown=$(run LC_ALL= LANG=C "$exe" --headless --data-dir "$data" --script "$here/choose_russian.txt" | card)
[ "$shown" = "Войти в игру" ] || fail "the open card shows '$shown' after choosing Russian"
stored || fail "the choice is not stored"

shown=$(run LC_ALL= LANG=en_US.UTF-8 "$exe" --headless --data-dir "$data" --script "$here/start.txt" | card)
[ "$shown" = "Войти в игру" ] || fail "after a restart the card shows '$shown', not the chosen Russian"

shown=$(run LC_ALL= LANG=C "$exe" --headless --lang zh --data-dir "$data" --script "$here/start.txt" | card)
[ "$shown" = "进入游戏" ] || fail "--lang zh shows '$shown'"
stored || fail "--lang replaced the stored choice"

shown=$(run LC_ALL= LANG=ru_RU.UTF-8 "$exe" --headless --data-dir "$fresh" --script "$here/start.txt" | card)
[ "$shown" = "Войти в игру" ] || fail "a first start under LANG=ru_RU shows '$shown'"
shown=$(run LC_ALL=zh_CN.UTF-8 LANG=en_US.UTF-8 "$exe" --headless --data-dir "$fresh" --script "$here/start.txt" | card)
[ "$shown" = "进入游戏" ] || fail "a first start under LC_ALL=zh_CN shows '$shown'"
echo "language kept, overridden and picked as it should be"
