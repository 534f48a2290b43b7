#!/usr/bin/env bash
# Runs a Windows test program on a Wine desktop 1280 px wide, too narrow for
# kethra.exe and GAME.EXE side by side, in a harness of its own (the other
# Wine tests run on a wider desktop):
#   wine-narrow-desktop.sh <state-dir> <program.exe> [arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
state="${1:?state dir}"
shift
trap '"$root/scripts/wine-harness.sh" stop "$state"' EXIT
KETHRA_WINE_DESKTOP=1280x1024 "$root/scripts/wine-harness.sh" start "$state"
KETHRA_WINE_STATE="$state" "$root/scripts/wine-exec.sh" "$@"
