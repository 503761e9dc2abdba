# Sourced by the window tests: starts Xvfb on a display number it picks itself, so window tests running at
# once never share a display, waits until it is ready, and exports DISPLAY. Stops it when the script exits.
#   . tests/xvfb.sh LOG_FILE
xvfb_ready=$(mktemp -u)
mkfifo "$xvfb_ready"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$xvfb_ready" >"$1" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
if ! read -r -t 30 xvfb_display <"$xvfb_ready"; then
  rm -f "$xvfb_ready"
  echo "Xvfb did not start (see $1)" >&2
  exit 1
fi
rm -f "$xvfb_ready"
export DISPLAY=:$xvfb_display
