#!/bin/sh
# A first start in English from outside: no text of the shown widgets (the state dump's ui list) holds a
# Chinese character, from the start-up canvas through the menu and its settings to the first game. The
# language choice's own name for Chinese (简体中文) is the one allowed.  Usage: first_start_en.sh quorvane
set -eu
exe="$1"
here=$(dirname "$0")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
dumps=$(env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=en_US.UTF-8 "$exe" --headless --data-dir "$data" \
  --script "$here/first_start_en.txt" 2>/dev/null | grep '^{')
for scene in startup menu game; do
  echo "$dumps" | grep -q "\"scene\":\"$scene\"" || { echo "FAIL: no dump in the scene $scene"; exit 1; }
done
texts=$(echo "$dumps" | grep -o '"text":"[^"]*"' | grep -v '"text":"简体中文"')
[ "$(echo "$texts" | wc -l)" -gt 50 ] || { echo "FAIL: the ui lists hold too few texts"; exit 1; }
chinese=$(echo "$texts" | LC_ALL=C grep "$(printf '[\343-\351]')" || true)
[ -z "$chinese" ] || { echo "FAIL: Chinese text on screen in English:"; echo "$chinese"; exit 1; }
echo "$(echo "$texts" | wc -l) texts shown, none Chinese"
