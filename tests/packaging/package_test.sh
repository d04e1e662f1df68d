#!/usr/bin/env bash
# The installed game as a player gets it: menu and software-centre entries that
# validate, a `cmake --install` tree and a Debian package whose program starts
# from anywhere, opens its window and keeps the player's files per user.
# SPDX-License-Identifier: MIT
#
#   package_test.sh entries BUILD_DIR   desktop-file-validate, appstreamcli validate
#   package_test.sh install BUILD_DIR   cmake --install into a scratch prefix, then start it
#                                        (in German: the translations come along)
#   package_test.sh deb BUILD_DIR       cpack, lintian without errors, dpkg -x, then start it
set -euo pipefail

mode="$1"
build="$(realpath "$2")"
id="com.jollyvane.SaltmereZadi"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "package_test: $*" >&2
  exit 1
}

# Starts root/usr/games/saltmere-zadi from an unrelated folder under a virtual
# display, waits for its window, ends it with SIGTERM (an orderly quit) and
# checks where the player's files went.
start_installed() { # root (the folder holding usr/)
  local root="$1" home="$scratch/home" shot="$build/test-output/installed-$mode.png"
  mkdir -p "$build/test-output"
  mkdir -p "$home" "$scratch/runtime"
  chmod 700 "$scratch/runtime"
  cat >"$scratch/inner.sh" <<'INNER'
set -u
program="$1"
cd /
"$program" &
pid=$!
window=""
for _ in $(seq 300); do
  window="$(xdotool search --sync --onlyvisible --name '^Saltmere Zadi$' 2>/dev/null | head -1 || true)"
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then
  echo "package_test: the installed program opened no window" >&2
  kill -KILL "$pid" 2>/dev/null
  wait "$pid"
  exit 1
fi
# Let the game load and draw its first screen, keep a picture of it, check
# that it reads the installed data and the German translation the
# environment asks for, then ask it to quit.
sleep 3
import -window root "$2"
found=0
grep -qF "$3" "/proc/$pid/maps" && found=1
translated=0
grep -qF "$4" "/proc/$pid/maps" && translated=1
kill -TERM "$pid"
wait "$pid" || exit $?
[ "$found" = 1 ] || { echo "package_test: the program did not open $3" >&2; exit 1; }
[ "$translated" = 1 ] || { echo "package_test: the program did not read $4" >&2; exit 1; }
INNER
  local status=0
  env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    XDG_RUNTIME_DIR="$scratch/runtime" SDL_AUDIODRIVER=dummy LANG=de_DE.UTF-8 \
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$scratch/inner.sh" "$root/usr/games/saltmere-zadi" "$shot" \
    "$root/usr/share/games/saltmere-zadi/data.pak" "$root/usr/share/locale/de/LC_MESSAGES/saltmere-zadi.mo" ||
    status=$?
  [ "$status" -eq 0 ] || fail "the installed program ended with exit code $status"

  local player="$home/.local/share/Jollyvane/SaltmereZeve"
  [ -f "$player/options.opt" ] || fail "no options.opt in the per-user folder $player: $(ls -A "$player" 2>&1)"
  if find "$root/usr/share/games/saltmere-zadi" \( -name '*.opt' -o -name save \) | grep -q .; then
    fail "player files were written into the installed data folder"
  fi
  echo "package_test: the installed program opened its window and kept its files in $player"
}

# Every language's catalogue and manual page are in the tree.
check_translations() { # root (the folder holding usr/)
  local language
  for language in de fr es it pt_BR; do
    [ -f "$1/usr/share/locale/$language/LC_MESSAGES/saltmere-zadi.mo" ] ||
      fail "no $language translation in $1/usr/share/locale"
    [ -f "$1/usr/share/man/$language/man6/saltmere-zadi.6.gz" ] || fail "no $language manual page"
  done
}

case "$mode" in
entries)
  desktop-file-validate "$(dirname "$0")/../../packaging/$id.desktop"
  appstreamcli validate --no-net --pedantic "$build/packaging/$id.metainfo.xml"
  ;;
install)
  cmake --install "$build" --prefix "$scratch/root/usr" >/dev/null
  for size in 16 22 24 32 48 64 128 256 512; do
    icon="$scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    identify -format '%wx%h' "$icon" | grep -qx "${size}x${size}" || fail "icon $icon is not ${size} px"
  done
  [ -f "$scratch/root/usr/share/man/man6/saltmere-zadi.6.gz" ] || fail "no manual page"
  check_translations "$scratch/root"
  start_installed "$scratch/root"
  ;;
deb)
  (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >/dev/null)
  deb="$(ls "$scratch"/out/*.deb)"
  lintian --fail-on error "$deb" || fail "lintian found errors in $deb"
  dpkg-deb -x "$deb" "$scratch/root"
  check_translations "$scratch/root"
  start_installed "$scratch/root"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
