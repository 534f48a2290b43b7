#!/usr/bin/env bash
# Wine harness for the Windows tests.
#   wine-harness.sh start <state-dir>   prefix (made once), Xvfb, a persistent wineserver;
#                                       writes <state-dir>/env.sh for wine-exec.sh
#   wine-harness.sh stop  <state-dir>   stops everything that start began, by PID
set -euo pipefail
cmd="${1:?start|stop}"
state="$(mkdir -p "${2:?state dir}" && cd "$2" && pwd)"
prefix="$state/prefix"
envfile="$state/env.sh"
pids="$state/pids"
server_bin=/usr/lib/wine/wineserver64
wine_bin=/usr/lib/wine/wine64

export WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8 WINEARCH=win64 WINELOADER=$wine_bin
export WINEDLLOVERRIDES="mscoree,mshtml=" # no Mono or Gecko install dialogs

server_socket_dir() { # the /tmp/.wine-UID/server-DEV-INODE folder of this prefix
  local dev ino
  dev=$(stat -c %D "$prefix" 2>/dev/null) || return 1
  ino=$(stat -c %i "$prefix")
  printf '/tmp/.wine-%s/server-%x-%x\n' "$(id -u)" "0x$dev" "$ino"
}

stop() {
  export WINEPREFIX="$prefix"
  [[ -d "$prefix" ]] && "$server_bin" -k 2>/dev/null || true
  if [[ -f "$pids" ]]; then
    while read -r pid; do kill "$pid" 2>/dev/null || true; done < "$pids"
    sleep 0.2
    while read -r pid; do kill -9 "$pid" 2>/dev/null || true; done < "$pids"
    rm -f "$pids"
  fi
  # Wine processes of this prefix that outlived the server (services.exe, explorer.exe, ...).
  for p in /proc/[0-9]*; do
    if { tr '\0' '\n' < "$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix"; then
      kill -9 "${p#/proc/}" 2>/dev/null || true
    fi
  done
  local sock
  sock=$(server_socket_dir) && rm -rf "$sock"
  rm -f "$envfile"
}

# The desktop of the tests: wide enough for kethra.exe (390 px) at the left
# and GAME.EXE (1040 px) at the right side by side, as GAME.EXE places itself
# on such a desktop; where the two overlap, GDI reads the covered pixels as
# black. (On a 1280 px desktop GAME.EXE opens at the top left instead: see
# the README's Wine notes.)
desktop="${KETHRA_WINE_DESKTOP:-1600x1024}"  # WIDTHxHEIGHT; another size to try one

reg_add() { "$wine_bin" reg add "$@" /f >/dev/null; }

start() {
  stop
  : > "$pids"
  # Xvfb on a free display, 24-bit so colours come back exact.
  local n=90
  while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 "${desktop}x24" -nolisten tcp -noreset >"$state/xvfb.log" 2>&1 &
  echo $! >> "$pids"
  export DISPLAY=":$n" WINEPREFIX="$prefix"
  for _ in $(seq 100); do [[ -e /tmp/.X11-unix/X$n ]] && break; sleep 0.05; done

  if [[ ! -f "$prefix/system.reg" ]]; then
    mkdir -p "$prefix"
    "$wine_bin" wineboot --init >/dev/null 2>&1 || true
    "$server_bin" -w
    reg_add 'HKCU\Software\Wine\Explorer' /v Desktop /t REG_SZ /d Default
    reg_add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0
    "$server_bin" -w
  fi
  # Set at every start, so that a prefix made with another size follows.
  reg_add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /t REG_SZ /d "$desktop"
  "$server_bin" -w
  # A persistent server: Debian's wrapper would pass -p0 and pay a start per process.
  "$server_bin" -f -p >"$state/wineserver.log" 2>&1 &
  echo $! >> "$pids"
  sleep 0.2
  # Start Wine's services now, detached from any caller's output: started by the
  # first test instead, they would hold ctest's output pipe open until its timeout.
  "$wine_bin" cmd /c exit >/dev/null 2>&1 </dev/null || true
  cat > "$envfile" <<ENV
export DISPLAY=":$n" WINEPREFIX="$prefix" WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8
export WINEARCH=win64 WINELOADER=$wine_bin WINEDLLOVERRIDES="mscoree,mshtml="
ENV
}

case "$cmd" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop <state-dir>" >&2; exit 2 ;;
esac
