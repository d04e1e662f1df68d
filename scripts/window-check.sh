#!/usr/bin/env bash
# Runs the built game in a virtual X display, takes a screenshot once its
# window is up, presses the window's close button (WM_DELETE_WINDOW, as a
# window manager would) and reports the exit code and the settings written.
#   scripts/window-check.sh [screenshot.png] [seconds-before-close] [game arguments...]
# Settings go to a fresh folder, so the player's own are never touched.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
shot="$(realpath -m "${1:-window-check.png}")"
wait_seconds="${2:-2}"
shift $(($# > 2 ? 2 : $#))

source "$root/scripts/lib/game_session.sh"
on_virtual_screen ZADI_WINDOW_CHECK_INNER 1600x1000x24 "$0" "$shot" "$wait_seconds" "$@"

game_dir="${ZADI_BUILD_DIR:-$root/build}/game"
data_home="$(mktemp -d)"
trap 'rm -rf "$data_home"' EXIT

cd "$game_dir"
XDG_DATA_HOME="$data_home" ./saltmere-zadi "$@" &
pid=$!

window=""
for _ in $(seq 100); do
  window="$(xdotool search --name '^Saltmere Zadi$' 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "window-check: no window appeared" >&2
  wait "$pid" || true
  exit 1
fi
xdotool getwindowgeometry "$window"
sleep "$wait_seconds"
import -window root "$shot"
echo "window-check: screenshot in $shot"

"$root/scripts/close_window.py" "$window"

status=0
wait "$pid" || status=$?
echo "window-check: exit code $status"
settings="$(find "$data_home" -name settings.txt | head -1)"
if [ -n "$settings" ]; then
  echo "window-check: settings written to $settings:"
  cat "$settings"
else
  echo "window-check: no settings were written"
fi
exit "$status"
