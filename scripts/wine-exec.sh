#!/usr/bin/env bash
# Runs a Windows program under the harness started by wine-harness.sh.
# KETHRA_WINE_STATE names the harness folder (default: build/windows/wine).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
state="${KETHRA_WINE_STATE:-$root/build/windows/wine}"
if [[ ! -f "$state/env.sh" ]]; then
  echo "wine-exec: no harness at $state (run: scripts/wine-harness.sh start $state)" >&2
  exit 2
fi
# shellcheck disable=SC1091
source "$state/env.sh"
exec "$WINELOADER" "$@"
