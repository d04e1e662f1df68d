#!/usr/bin/env bash
# Proves that a replay draws what the stage drew, to the pixel:
#   scripts/replay_shots.sh [OUT_DIR]        (default: ./replay-shots)
# 1. live: the built game runs in a real window (Xvfb with openbox) on a
#    scratch folder holding one prepared player; xdotool plays a stage by
#    hand (arrow keys, a held key, F12 with its note, the Menu button
#    hovered and clicked, the pause menu's Resume clicked) to its result and
#    quits; OUT_DIR/window-live-with-note.png is the whole screen then. ZADI_REPLAY_SHOTS takes a picture every half second
#    of the stage, wherever the clock thread had got to, into OUT_DIR/live.
# 2. window: the replay plays with -play -demofile in the window; the loop
#    drives the clock and stops at exactly the moments of the live pictures.
# 3. headless: the game tests play the same replay (Replays.PlayGivenFile)
#    with the clock ticked by hand, taking the same moments.
# Then every picture is compared pixel by pixel (compare -metric AE) with
# the live one of its moment, and both playbacks must end as recorded
# (counters, saved record, trace hash). Exit status 0 only when all of it
# holds. Needs xvfb-run, openbox, xdotool and ImageMagick; the player's own
# files are never touched.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-replay-shots}")"
source "$root/scripts/lib/game_session.sh"
on_virtual_screen ZADI_REPLAY_SHOTS_INNER 1280x1024x24 "$0" "$out"

build="${ZADI_BUILD_DIR:-$root/build}"
game="$build/game/saltmere-zadi"
tests="$build/tests/game_tests"
work="$(mktemp -d)"
wm=""
# The real window: the game refuses the dummy driver unless it is named.
unset SDL_VIDEODRIVER
# F12's screenshots land in the scratch home's pictures folder.
export SDL_AUDIODRIVER=dummy HOME="$work" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work"
rm -rf "$out"
mkdir -p "$out"

trap 'stop; [ -n "$wm" ] && kill "$wm" 2> /dev/null; rm -rf "$work"' EXIT

openbox > /dev/null 2>&1 &
wm=$!

# The game folder: the built data and one player on stage 1-3 with the
# middle basket (a 40 s stage), every hint already seen.
mkdir -p "$work/game/save"
ln -s "$build/game/data.pak" "$build/game/sounds" "$build/game/locale" "$work/game/"
python3 - "$work/game/save/Tide.usr" << 'PY'
import struct, sys
record = bytearray(42)                      # the save file: big-endian fields
record[0] = 1                               # the current player
record[1:5] = b"Tide"                       # name, 15 bytes
struct.pack_into(">HHHH", record, 16, 0, 2, 25, 1)  # area, stage, health, basket
record[36:39] = bytes([1] * 3)              # keys, timer and bonus-line hints seen
open(sys.argv[1], "wb").write(record)
PY

window() { xdotool search --name '^Saltmere Zadi$' 2> /dev/null | head -1; }
wait_window() {
  for _ in $(seq 200); do
    [ -n "$(window)" ] && return 0
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.1
  done
  echo "replay_shots: the game's window did not come up" >&2
  exit 1
}
key() { xdotool key --window "$(window)" "$1"; sleep "${2:-0.3}"; }
# The pointer to a picture pixel: the window's own corner and its scale.
pointer() {
  eval "$(xdotool getwindowgeometry --shell "$(window)")"
  xdotool mousemove --window "$(window)" $(($1 * WIDTH / 1024)) $(($2 * HEIGHT / 768))
}

# ---- 1. live, played by hand ------------------------------------------------
echo "replay_shots: playing a stage by hand in the window"
ZADI_REPLAY_SHOTS="$out/live" ZADI_REPLAY_SHOTS_AT=100 \
  "$game" -changedir "$work/game" > "$work/live.log" 2>&1 &
pid=$!
wait_window
sleep 3
pointer 300 300
key Return 2  # the start screen's Play
key Return 2  # the map's stage
key Return 2  # the stage's announcement
# Twenty seconds of left and right, a held key among them.
for move in Left Left Right Right Right Left Right Right Left Left Left Right; do
  key "$move" 0.8
  [ "$move" = Right ] && xdotool keydown Right && sleep 0.4 && xdotool keyup Right
done
# F12: a screenshot, and its note at the foot of the window for a few
# seconds. The key is the application's, never the game's, so the replay
# has no note; the pictures are taken before the note is drawn.
key F12 1
import -window root "$out/window-live-with-note.png"
# The pointer over the game's Menu button (top left), which lights up; a
# click opens the pause menu, a click on its Resume goes back to the stage.
pointer 75 23
sleep 1
xdotool click 1
sleep 1.5
pointer 512 295
sleep 0.5
xdotool click 1
sleep 1
pointer 500 400
for move in Right Left Left Right Left Right Right Left Right Left; do
  key "$move" 1
done
# The stage ends on its clock; the result dialog's Ok takes the result.
for _ in $(seq 60); do
  ls "$work/game/replays/"*.zrp > /dev/null 2>&1 && break
  key Return 1
done
sleep 1
"$root/scripts/close_window.py" "$(window)" || true
for _ in $(seq 50); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
stop
replay="$(ls "$work/game/replays/"*.zrp | tail -1)"
cp "$replay" "$out/stage.zrp"
live_count=$(ls "$out/live" | wc -l)
echo "replay_shots: $replay, $live_count live pictures"

# ---- 2. the replay in the window ------------------------------------------------
echo "replay_shots: playing the replay in the window"
ZADI_REPLAY_SHOTS="$out/window" ZADI_REPLAY_SHOTS_AT="$out/live" \
  "$game" -changedir "$work/game" -play -demofile "$out/stage.zrp" > "$work/window.log" 2>&1 &
pid=$!
wait_window
for _ in $(seq 1200); do kill -0 "$pid" 2> /dev/null || break; sleep 0.1; done
stop
cat "$work/window.log"

# ---- 3. the replay headless -------------------------------------------------------
echo "replay_shots: playing the replay headless"
SDL_VIDEODRIVER=dummy ZADI_BINARY_DIR="$build" ZADI_SOURCE_DIR="$root" \
  ZADI_PLAY_REPLAY="$out/stage.zrp" ZADI_REPLAY_SHOTS="$out/headless" \
  ZADI_REPLAY_SHOTS_AT="$out/live" \
  "$tests" --gtest_filter=Replays.PlayGivenFile > "$work/headless.log" 2>&1 || true
grep -E "inputs, end tick|OK|FAILED|differ" "$work/headless.log" || true

# ---- the comparison ---------------------------------------------------------------
status=0
grep -q "The replay played back exactly." "$work/window.log" || {
  echo "replay_shots: the window's playback did not end as recorded" >&2
  status=1
}
grep -q "\[  PASSED  \] 1 test" "$work/headless.log" || {
  echo "replay_shots: the headless playback did not end as recorded" >&2
  status=1
}
for run in window headless; do
  same=0
  different=0
  missing=0
  for live in "$out/live"/*.png; do
    name="$(basename "$live")"
    if [ ! -f "$out/$run/$name" ]; then
      missing=$((missing + 1))
      echo "replay_shots: $run has no $name" >&2
      continue
    fi
    pixels="$(compare -metric AE "$live" "$out/$run/$name" null: 2>&1 || true)"
    if [ "$pixels" = 0 ]; then
      same=$((same + 1))
    else
      different=$((different + 1))
      echo "replay_shots: $run $name differs in $pixels pixels" >&2
    fi
  done
  echo "replay_shots: $run: $same of $live_count pictures identical, $different different, $missing missing"
  [ "$same" -eq "$live_count" ] && [ "$live_count" -gt 0 ] || status=1
done
exit "$status"
