#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: install missing Debian packages, then
# configure and build into build/ (or $ZADI_BUILD_DIR). Quick when nothing
# changed: one package query, and a build that has nothing to do.
#   scripts/setup.sh game   what playing needs: the game's packages, the
#                           program, its data and its translations (run.sh;
#                           a first start on a fresh machine builds a
#                           fraction of everything)
#   scripts/setup.sh all    every package, every target: tests, benchmarks,
#                           tools (test.sh, and so CI)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${ZADI_BUILD_DIR:-$root/build}"
mode="${1:-all}"
case "$mode" in
game | all) ;;
*)
  echo "setup: unknown mode '$mode' (game or all)" >&2
  exit 2
  ;;
esac

say() { echo "setup: $*" >&2; }

install_missing_packages() {
  local wanted installed missing=() lists=("$root/scripts/debian-packages.txt")
  [ "$mode" = all ] && lists+=("$root/scripts/debian-packages-dev.txt")
  mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "${lists[@]}" | grep -v '^$')
  # One query for all of them; an unknown name simply counts as missing.
  installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null |
    awk '$NF == "installed" { print $1 }' || true)"
  for package in "${wanted[@]}"; do
    if ! grep -qx -- "$package" <<<"$installed"; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]})) || return 0

  say "installing ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      say "these Debian packages are missing and installing them needs root: ${missing[*]}"
      exit 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# A build folder made for another checkout or generator, or left behind by a
# configure that failed half-way, is configured afresh.
configure_if_needed() {
  local cache="$build_dir/CMakeCache.txt"
  if [ -f "$cache" ]; then
    if ! grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$root" "$cache" ||
      ! grep -qx "CMAKE_GENERATOR:INTERNAL=Ninja" "$cache"; then
      say "build folder $build_dir belongs to another checkout or generator; configuring it afresh"
      rm -rf "$cache" "$build_dir/CMakeFiles"
    fi
  fi
  # A folder first set up for playing has no tests: the full build turns them on.
  local everything=ON
  [ "$mode" = game ] && everything=OFF
  if [ ! -f "$cache" ] || [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZADI_BUILD_TESTS="$everything" -DZADI_BUILD_BENCH="$everything"
  elif [ "$mode" = all ] && grep -qx "ZADI_BUILD_TESTS:BOOL=OFF" "$cache"; then
    cmake -S "$root" -B "$build_dir" -DZADI_BUILD_TESTS=ON -DZADI_BUILD_BENCH=ON
  fi
}

install_missing_packages
configure_if_needed
if [ "$mode" = game ]; then
  cmake --build "$build_dir" -j "$(nproc)" --target saltmere-zadi zadi_game_data zadi_translations
else
  cmake --build "$build_dir" -j "$(nproc)"
fi
