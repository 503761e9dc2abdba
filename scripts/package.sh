#!/usr/bin/env bash
# Builds the Debian package (cmake --workflow --preset deb, into build/deb) and checks it with lintian,
# which must find no errors.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --workflow --preset deb
deb=$(ls -t build/deb/quorvane_*.deb | head -n 1)
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "$deb"
