# shellcheck shell=bash
# What the scripts that run the game on a virtual screen have in common.
# SPDX-License-Identifier: MIT
#
# Sourced, not run. The game a script starts keeps its process id in $pid.

pid=""

# on_virtual_screen MARKER SCREEN COMMAND...: runs COMMAND (the calling
# script again, with its arguments) under a private Xvfb of SCREEN
# (WIDTHxHEIGHTxDEPTH), unless the script already runs there (MARKER, the
# name of a variable, is set).
on_virtual_screen() {
  local marker="$1" screen="$2"
  shift 2
  if [ -z "${!marker:-}" ]; then
    export "$marker=1"
    exec xvfb-run -a -s "-screen 0 $screen" "$@"
  fi
}

# stop: ends the game started last, if it still runs, and waits for it.
stop() {
  if [ -n "$pid" ]; then
    kill "$pid" 2> /dev/null || true
    wait "$pid" 2> /dev/null || true
    pid=""
  fi
}
