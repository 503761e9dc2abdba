#!/bin/sh
# Installs the build into a fresh prefix, moves the whole prefix elsewhere and plays the start-up canvas,
# the menu and the first launch from there, headless; then shows that the moved prefix's own content is
# what it reads, by taking a file away from it.
#   install_relocated.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2
here=$(dirname "$0")
rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/installed" >"$work/install.log"
mv "$work/installed" "$work/moved"
game="$work/moved/bin/quorvane"
for f in share/quorvane/data/money.json share/applications/com.quorvane.game.desktop \
         share/metainfo/com.quorvane.game.metainfo.xml share/icons/hicolor/256x256/apps/quorvane.png \
         bin/quorvane_save_dump; do
  [ -f "$work/moved/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ ! -e "$work/moved/share/quorvane/art" ] || { echo "the art's source code was installed as content"; exit 1; }

unset QUORVANE_CONTENT
out=$(cd "$work" && "$game" --headless --data-dir "$work/data" --script "$(cd "$here" && pwd)/publisher/scripts/menu_to_game.txt")
last=$(echo "$out" | tail -n 1)
echo "$last" | grep -q '"scene":"game"' || { echo "the moved game did not reach the game scene: $last"; exit 1; }
"$work/moved/bin/quorvane_save_dump" "$work/data/kestrow.dat" >/dev/null || { echo "no save the inspector reads"; exit 1; }

rm "$work/moved/share/quorvane/scenes/menu.json"
status=0
err=$("$game" --headless --frames 1 --data-dir "$work/data" 2>&1) || status=$?
[ "$status" -eq 2 ] || { echo "a damaged install ran with status $status"; exit 1; }
echo "$err" | grep -q "$work/moved/share/quorvane is incomplete: missing scenes/menu.json" ||
  { echo "unexpected message: $err"; exit 1; }
echo "installed, moved and played from $work/moved"
