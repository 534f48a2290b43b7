#!/usr/bin/env bash
# The processor kethra.exe takes while the game keeps a prompt waiting, under
# Wine against GAME.EXE: an instant battle with a question the battle leaves
# unanswered, then a prompt it does not know (saved as a screenshot). Prints,
# per prompt, kethra.exe's share of one core (user + system time from
# /proc/PID/stat over the measured seconds), wineserver's beside it, and how
# often the prompt's screenshot file changed meanwhile; first the same for
# kethra.exe bound and idle before 启动, for comparison. Goal: kethra.exe
# below 5 % of a core while a question waits.
#
#   bench/prompt_wait_cpu.sh [BUILD_DIR [KETHRA_EXE]]
#     BUILD_DIR   default build/windows, built with -DKETHRA_BENCH=ON
#     KETHRA_EXE  another kethra.exe to measure (a Linux path), to compare builds
# Starts its own Wine harness (Xvfb, prefix) in BUILD_DIR/wine-bench and stops
# it afterwards.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath "${1:-$root/build/windows}")"
driver="$build/bench/bench_prompt_wait_driver.exe"
assistant=()
[[ -n "${2:-}" ]] && assistant=("Z:$(realpath "$2" | tr / '\\')")
if [[ ! -f "$driver" ]]; then
  echo "prompt_wait_cpu: no $driver (configure $build with -DKETHRA_BENCH=ON and build it)" >&2
  exit 2
fi
state="$build/wine-bench"
"$root/scripts/wine-harness.sh" start "$state"
trap '"$root/scripts/wine-harness.sh" stop "$state"' EXIT
prefix="$state/prefix"
ticks=$(getconf CLK_TCK)

# The Linux process of a Windows program of this prefix, by its image name.
# The image is the first word of the command line (the driver names
# kethra.exe among its arguments).
find_pid() { # <image name>
  local p image environ
  for p in /proc/[0-9]*; do
    image=""
    { IFS= read -r -d '' image < "$p/cmdline"; } 2>/dev/null || [[ -n "$image" ]] || continue
    [[ "${image,,}" == *"$1" ]] || continue
    environ=$({ tr '\0' '\n' < "$p/environ"; } 2>/dev/null) || continue
    [[ $'\n'"$environ"$'\n' == *$'\n'"WINEPREFIX=$prefix"$'\n'* ]] || continue
    echo "${p#/proc/}"
    return 0
  done
  return 1
}
# utime + stime in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
server_pid() { sed -n 2p "$state/pids"; } # the harness's second process: wineserver

status=1
while IFS= read -r line; do
  line="${line%$'\r'}"  # the Windows console ends its lines with "\r\n"
  case "$line" in
    measure\ *)
      read -r _ name seconds <<< "$line"
      pid=$(find_pid kethra.exe) || { echo "prompt_wait_cpu: kethra.exe not found" >&2; break; }
      server=$(server_pid)
      k0=$(cpu_ticks "$pid"); s0=$(cpu_ticks "$server"); t0=$(date +%s.%N)
      sleep "$seconds"
      k1=$(cpu_ticks "$pid"); s1=$(cpu_ticks "$server"); t1=$(date +%s.%N)
      awk -v n="$name" -v k=$((k1 - k0)) -v s=$((s1 - s0)) -v hz="$ticks" -v t0="$t0" -v t1="$t1" 'BEGIN {
        secs = t1 - t0
        printf "%-15s kethra.exe %5.1f %% of a core, wineserver %5.1f %% (over %.1f s)\n", n, 100 * k / hz / secs, 100 * s / hz / secs, secs
      }'
      ;;
    screenshot\ *)
      read -r _ name changes rest <<< "$line"
      printf "%-15s screenshot file changes seen while it showed: %s %s\n" "$name" "$changes" "$rest"
      ;;
    done) status=0 ;;
    error\ *) echo "prompt_wait_cpu: ${line#error }" >&2 ;;
  esac
done < <(KETHRA_WINE_STATE="$state" "$root/scripts/wine-exec.sh" "$driver" "${assistant[@]}" 2>/dev/null)
exit $status
