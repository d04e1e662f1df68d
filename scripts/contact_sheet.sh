#!/usr/bin/env bash
# The whole game on one picture: walks through every screen and dialog in the
# real window and puts the captures on one contact sheet, so a change can be
# judged at a glance:
#   scripts/contact_sheet.sh [-l LANGUAGE] [-r 1024x768|1280x800] [OUT_DIR]
# OUT_DIR (default ./contact-sheet) receives one picture per screen and size
# (OUT_DIR/1024x768/NN_name.png, ...) and contact-sheet.png, where each screen
# stands at both sizes side by side. -l runs the game with LANGUAGE set (de,
# fr, ...); -r (repeatable) limits the walk to the given sizes.
# Each scene runs the built game through tools/stage-pilot in a scratch folder
# with one prepared player (or none), drives it with xdotool and captures the
# window's part of the virtual screen with ImageMagick. Needs xvfb-run,
# xdotool, ImageMagick (import, montage) and python3; the player's own files
# are never touched.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
language=""
sizes=()
while getopts "l:r:" option; do
  case "$option" in
    l) language="$OPTARG" ;;
    r) sizes+=("$OPTARG") ;;
    *)
      echo "usage: $0 [-l LANGUAGE] [-r 1024x768|1280x800] [OUT_DIR]" >&2
      exit 2
      ;;
  esac
done
shift $((OPTIND - 1))
[ ${#sizes[@]} -gt 0 ] || sizes=(1024x768 1280x800)
for size in "${sizes[@]}"; do
  case "$size" in
    1024x768 | 1280x800) ;;
    *)
      echo "contact_sheet: unknown size $size (1024x768 or 1280x800)" >&2
      exit 2
      ;;
  esac
done
out="$(realpath -m "${1:-contact-sheet}")"
source "$root/scripts/lib/game_session.sh"
args=(-l "$language")
for size in "${sizes[@]}"; do args+=(-r "$size"); done
on_virtual_screen ZADI_SHEET_INNER 1280x1024x24 "$0" "${args[@]}" "$out"

build="${ZADI_BUILD_DIR:-$root/build}"
pilot="$build/tools/stage-pilot/stage-pilot"
game_dir="$build/game"
work="$(mktemp -d)"
size=""
shots=""
export SDL_AUDIODRIVER=dummy
# The real window: a video driver a build shell set for its tests would hide it.
unset SDL_VIDEODRIVER
if [ -n "$language" ]; then
  # As gettext, the game reads LANGUAGE only under a locale other than C.
  unset LC_ALL LC_MESSAGES
  export LANGUAGE="$language" LANG="${language%%:*}.UTF-8"
fi

trap 'stop; rm -rf "$work"' EXIT

# The window's place on the virtual screen: x, y, width, height.
wx=0 wy=0 ww=1024 wh=768

# player AREA STAGE BASKET HEALTH GOLD JEWELS HINTS [FINISHED]: the save file
# of one current player named "Shot" (HINTS: keys, timer and bonus-line hints
# seen, as three digits).
player() {
  python3 - "$work/game/save/Shot.usr" "$@" << 'PY'
import struct, sys
path = sys.argv[1]
area, stage, basket, health, gold, jewels = map(int, sys.argv[2:8])
hints = sys.argv[8]
finished = int(sys.argv[9]) if len(sys.argv) > 9 else 0
record = bytearray(42)                      # the save file: big-endian fields
record[0] = 1                               # the current player
record[1:5] = b"Shot"                       # name, 15 bytes
struct.pack_into(">HHHHiHHHH", record, 16, area, stage, health, basket, gold, jewels, 1, 1, 0)
record[36:39] = bytes(int(h) for h in hints)
record[41] = finished
open(path, "wb").write(record)
PY
}

# start [--fill | --line | --harm] [PLAYER ARGUMENTS]: the game in a fresh
# folder, with the given player or none at all.
start() {
  stop
  local flags=()
  if [ $# -gt 0 ] && [ "${1#--}" != "$1" ]; then flags=("$1"); shift; fi
  rm -rf "$work/game" "$work/data"
  mkdir -p "$work/game/save"
  ln -s "$game_dir/data.pak" "$game_dir/sounds" "$work/game/"
  # The translations, which a game folder keeps beside its data.
  if [ -d "$game_dir/locale" ]; then ln -s "$game_dir/locale" "$work/game/"; fi
  # The screen size the window opens at: index 0 1024 x 768, 1 1280 x 800; windowed.
  if [ "$size" = 1280x800 ]; then printf '\0\1\0' > "$work/game/resolution.opt"; else printf '\0\0\0' > "$work/game/resolution.opt"; fi
  if [ $# -gt 0 ]; then player "$@"; fi
  : > "$work/log"
  XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work" "$pilot" "${flags[@]}" -changedir "$work/game" > "$work/log" 2>&1 &
  pid=$!
  for _ in $(seq 300); do
    [ -n "$(window)" ] && break
    sleep 0.1
  done
  if [ -z "$(window)" ]; then
    echo "contact_sheet: the game's window did not come up:" >&2
    cat "$work/log" >&2
    exit 1
  fi
  # The pilot runs the loop's steps itself, which leaves the window unmapped.
  xdotool windowmap "$(window)"
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$(window)")"
  wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
}

window() { xdotool search --name '^Saltmere Zadi$' 2> /dev/null | head -1 || true; }
# click DX DY: a click at this offset from the window's centre, where the
# dialogs and the start screen are laid out from.
click() {
  local x=$((wx + ww / 2 + $1)) y=$((wy + wh / 2 + $2))
  xdotool mousemove $((x - 3)) $((y - 3))
  sleep 0.2
  xdotool mousemove "$x" "$y" mousedown 1
  sleep 0.1
  xdotool mouseup 1
  xdotool mousemove 1279 1023 # away from every button, so nothing shows hovered
  sleep 1
}
key() {
  xdotool key --window "$(window)" "$1" 2> /dev/null
  sleep 1
}
type_text() {
  xdotool windowfocus "$(window)" 2> /dev/null || true
  xdotool type --delay 60 "$1"
  sleep 0.5
}
wait_dialog() { # name: until the pilot reports the stage dialog (60 s at most)
  for _ in $(seq 600); do
    grep -q "^dialog $1\$" "$work/log" && { sleep 1; return 0; }
    sleep 0.1
  done
  echo "contact_sheet: no $1 dialog came up at $size" >&2
  return 1
}
count=0
shot() {
  count=$((count + 1))
  local name
  name="$(printf '%02d_%s' "$count" "$1")"
  import -window root -crop "${ww}x${wh}+${wx}+${wy}" +repage "$shots/$name.png"
  echo "contact_sheet: $shots/$name.png"
}
close_window() {
  "$root/scripts/close_window.py" "$(window)"
  sleep 1.5
}
# From the start screen to the map.
to_map() {
  click 51 184
  wait_dialog map
}

walk() {
  # No player yet: the name prompt comes up by itself.
  start
  sleep 1
  shot new_player_first
  type_text "Shot"
  key Return
  shot profiles
  click 70 125
  type_text "Shot"
  key Return
  shot error_duplicate_name
  key Return
  key Escape
  click -70 125
  shot delete_question
  key Escape
  key Return
  shot start_screen
  click 144 -103
  shot options
  key Escape
  click -101 -104
  shot rules
  key Return

  # A new player: stage 1-1 starts at once with the keys hint, then the timer
  # hint at the first catch; the pause menu and what it opens.
  start 0 0 0 15 0 0 000
  click 51 184
  wait_dialog start && shot stage_start
  key Return
  wait_dialog hint && shot hint_keys
  key Return
  # The timer hint comes with the first catch (the pilot steers to jewels).
  for _ in $(seq 200); do
    [ "$(grep -c "^dialog hint\$" "$work/log")" -ge 2 ] && break
    sleep 0.1
  done
  sleep 1
  if [ "$(grep -c "^dialog hint\$" "$work/log")" -ge 2 ]; then shot hint_timer; fi
  key Return
  sleep 2
  shot stage_first
  key Escape
  wait_dialog menu && shot pause_menu
  click 0 -30
  shot pause_rules
  key Return
  click 0 30
  shot pause_options
  key Escape
  key Escape
  sleep 1
  close_window
  shot exit_question
  key Escape

  # The bonus-line hint, on a stage with a line.
  # A worn basket (6 of 15): the health figure in its warning colour.
  start --line 0 1 0 6 0 0 110
  click 51 184
  wait_dialog map
  click 0 15
  wait_dialog start
  key Return
  wait_dialog hint && shot hint_bonus_line
  key Return
  sleep 1
  shot stage_line

  # The map, the shop and its question.
  start 1 1 0 15 300 80 111
  to_map
  shot map
  click 30 254
  shot shop_owned
  click 90 -120
  shot shop_buyable
  click 0 90
  shot shop_pay_with_jewels
  click 65 160
  shot shop_buy_question
  key Escape
  click 90 -120
  shot shop_not_available
  key Escape
  # Too small a basket for the stage.
  click 0 15
  shot map_volume_message
  key Return

  # A damaged basket: the map says so, the workshop mends it.
  start 0 3 1 3 40 0 111
  to_map
  click 0 15
  shot map_damage_message
  key Return
  click 30 326
  shot workshop
  click 0 80
  shot workshop_after_mini_fix
  key Escape

  # The first stage of the second area brings a new artefact.
  start --line 1 0 1 25 0 0 111
  to_map
  click 0 15
  wait_dialog start
  key Return
  wait_dialog new-artefact && shot new_artefact
  key Return
  sleep 5
  shot stage_area2

  # A failed stage: the pilot steers under garbage until the basket breaks.
  start --harm 0 2 0 15 0 0 111
  to_map
  click 0 15
  wait_dialog start
  key Return
  wait_dialog result && shot result_failed

  # Won stages: the result and its vaze, a new area, the end of the game.
  start --fill 0 1 0 15 0 0 111
  to_map
  click 0 15
  wait_dialog start
  key Return
  wait_dialog result && shot result_won
  key Return
  shot medal
  for scene in "0 9 0 15 new-area new_area" "3 9 2 40 final final"; do
    read -r area stage basket health dialog name <<< "$scene"
    start --fill "$area" "$stage" "$basket" "$health" 0 0 111
    to_map
    click 0 15
    wait_dialog start
    key Return
    wait_dialog result
    key Return
    key Return
    wait_dialog "$dialog" && shot "$name"
  done

  # A player who has finished the game is asked to make a new one.
  start 3 9 2 40 0 0 111 1
  click 51 184
  shot player_finished
  stop
}

mkdir -p "$out"
for size in "${sizes[@]}"; do
  shots="$out/$size"
  rm -rf "$shots"
  mkdir -p "$shots"
  count=0
  walk
done

# One tile per screen and size: each screen at every size side by side.
tiles=()
# Paired by the screen's name: a scene that did not come up at one size (the
# timer hint needs a catch in time) leaves the numbers apart.
names="$(for size in "${sizes[@]}"; do ls "$out/$size"; done | sort -n | sed 's/^[0-9]*_//; s/\.png$//' | awk '!seen[$0]++')"
for name in $names; do
  for size in "${sizes[@]}"; do
    file="$(ls "$out/$size"/*_"$name".png 2> /dev/null | head -1 || true)"
    if [ -n "$file" ]; then tiles+=(-label "$name  $size" "$file"); else tiles+=(null:); fi
  done
done
montage "${tiles[@]}" -tile "$((2 * ${#sizes[@]}))x" -geometry 512x400+6+6 \
  -background '#202830' -fill white -pointsize 15 -depth 8 "$out/contact-sheet.png"
echo "contact_sheet: $out/contact-sheet.png"
