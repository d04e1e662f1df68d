#!/usr/bin/env bash
# Screenshots of a stage in each area and of every stage dialog, for looking at
# the art by eye:
#   scripts/stage_shots.sh [OUT_DIR]        (default: ./stage-shots)
# Each scene runs the built game through tools/stage-pilot (the real window,
# with a pilot steering the basket to jewels) in a scratch folder holding one
# prepared player, answers the dialogs with xdotool and captures the whole
# virtual screen with ImageMagick's import. Scenes that need a won stage (the
# vaze, a new area, the end of the game) use the pilot's --fill, which tops the
# stage's jewel count up to one short of a full basket; the stages in play use
# --line, one short of the next bonus line; the failed result uses --harm,
# which steers to garbage until the basket breaks. A stage in play is sampled
# for a while and the frame with the fullest bonus line is kept.
# Needs xvfb-run, xdotool, import and python3; the player's own files are never
# touched.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-stage-shots}")"
source "$root/scripts/lib/game_session.sh"
on_virtual_screen ZADI_SHOTS_INNER 1280x1024x24 "$0" "$out"

build="${ZADI_BUILD_DIR:-$root/build}"
pilot="$build/tools/stage-pilot/stage-pilot"
game_dir="$build/game"
work="$(mktemp -d)"
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy

trap 'stop; rm -rf "$work"' EXIT

# The 1024 x 768 window is centred on the 1280 x 1024 screen.
ox=128
oy=128

# start [--fill | --line | --harm] AREA STAGE BASKET HINTS-SHOWN: a fresh folder with one player.
start() {
  stop
  local fill=()
  if [ "${1#--}" != "$1" ]; then fill=("$1"); shift; fi
  rm -rf "$work/game"
  mkdir -p "$work/game/save"
  ln -s "$game_dir/data.pak" "$game_dir/sounds" "$game_dir/locale" "$work/game/"
  python3 - "$work/game/save/Shot.usr" "$@" <<'PY'
import struct, sys
path, area, stage, basket, hints = sys.argv[1], *map(int, sys.argv[2:6])
record = bytearray(42)                      # the save file: big-endian fields
record[0] = 1                               # the current player
record[1:5] = b"Shot"                       # name, 15 bytes
health = (15, 25, 40)[basket]               # the basket's full health
struct.pack_into(">HHHH", record, 16, area, stage, health, basket)
record[36:39] = bytes([hints] * 3)          # keys, timer and bonus-line hints seen
open(path, "wb").write(record)
PY
  : > "$work/log"
  XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work" "$pilot" "${fill[@]}" -changedir "$work/game" > "$work/log" 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    xdotool search --name '^Saltmere Zadi$' > /dev/null 2>&1 && break
    sleep 0.1
  done
  if [ -z "$(window)" ]; then
    echo "stage_shots: the game's window did not come up:" >&2
    cat "$work/log" >&2
    exit 1
  fi
  # The pilot runs the loop's steps itself, which leaves the window unmapped.
  xdotool windowmap "$(window)"
  sleep 1.5
}

window() { xdotool search --name '^Saltmere Zadi$' | head -1; }
click() { # window x, y
  xdotool mousemove $(($1 + ox - 3)) $(($2 + oy - 3))
  sleep 0.2
  xdotool mousemove $(($1 + ox)) $(($2 + oy)) mousedown 1
  sleep 0.1
  xdotool mouseup 1
  xdotool mousemove 1270 1010 # out of the window, so nothing shows hovered
}
key() { xdotool key --window "$(window)" "$1" 2> /dev/null; }
wait_dialog() { # name: until the pilot reports the dialog (60 s at most)
  for _ in $(seq 600); do
    grep -q "^dialog $1\$" "$work/log" && { sleep 0.8; return 0; }
    sleep 0.1
  done
  echo "stage_shots: no $1 dialog came up" >&2
  return 1
}
shot() { import -window root "$out/$1.png"; echo "stage_shots: $out/$1.png"; }
# The stage in play: samples for a while, keeps the frame whose bonus line
# (window x 60..520, y 680..720) is the most colourful.
shot_play() {
  local best=-1 frame score
  for i in $(seq 40); do
    sleep 0.7
    frame="$work/frame_$i.png"
    import -window root "$frame"
    score="$(convert "$frame" -crop 460x40+$((ox + 60))+$((oy + 680)) -colorspace HSL \
      -channel G -separate -format '%[fx:round(mean*100000)]' info:)"
    if [ "$score" -gt "$best" ]; then best="$score"; cp "$frame" "$out/$1.png"; fi
  done
  echo "stage_shots: $out/$1.png"
}
# From the start screen through the map into the stage, past its announcement.
enter_stage() {
  click 502 565
  wait_dialog map
  click 511 398
  wait_dialog start
  key Return
}
close_window() { "$root/scripts/close_window.py" "$(window)"; }

# A new player: stage 1-1 starts at once, with the keys hint and the pause menu.
start 0 0 0 0
click 502 565
wait_dialog start && shot dialog_stage_start_1-1
key Return
wait_dialog hint && shot dialog_hint_keys
key Return
sleep 3
key Escape
wait_dialog menu && shot dialog_pause_menu
key Escape

# A stage in play in each area; the first of the second area brings a new artefact.
start --line 0 4 0 1
enter_stage
shot_play stage_area1_deep_town
close_window # the exit question, over whatever the stage shows by then
sleep 1.5
shot dialog_exit_confirmation
start --line 1 0 1 1
enter_stage
wait_dialog new-artefact && shot dialog_new_artefact
key Return
shot_play stage_area2_lost_ship
start --line 2 1 2 1
enter_stage
shot_play stage_area3_rocks
start --line 3 1 2 1
enter_stage
shot_play stage_area4_castle

# A failed stage: the pilot steers under garbage until the new basket breaks.
start --harm 0 2 0 1
enter_stage
wait_dialog result && shot dialog_result_failed
stop

# Won stages (the pilot fills the basket): the result and its vaze; then the
# last stage of an area and the last stage of all, each past result and vaze.
start --fill 0 1 0 1
enter_stage
wait_dialog result && shot dialog_result_won
key Return
sleep 1.5
shot dialog_medal
for scene in "0 9 0 new-area dialog_new_area" "3 9 2 final dialog_final"; do
  read -r area stage basket dialog name <<< "$scene"
  start --fill "$area" "$stage" "$basket" 1
  enter_stage
  wait_dialog result
  key Return
  sleep 1.5
  key Return
  wait_dialog "$dialog" && shot "$name"
done
stop
