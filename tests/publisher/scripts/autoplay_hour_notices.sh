#!/bin/sh
# An hour of autoplay from the start-up canvas meets none of the shell's notices in its first 30 minutes.
# Usage: autoplay_hour_notices.sh path/to/quorvane
set -eu
exe="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
report=$("$exe" --headless --lang en --autoplay --minutes 60 --data-dir "$data" 2>/dev/null)
echo "$report"
line=$(echo "$report" | grep '^  notices:') || { echo "FAIL: the report names no notices"; exit 1; }
echo "$report" | grep -q '^  simulated time:  60:00' || { echo "FAIL: the hour was not played"; exit 1; }
case "$line" in
  *none*) exit 0 ;;
esac
first=$(echo "$line" | sed -n 's/.*the first at \([0-9]*\):.*/\1/p')
[ -n "$first" ] && [ "$first" -ge 30 ] || { echo "FAIL: a notice came in the first 30 minutes ($line)"; exit 1; }
