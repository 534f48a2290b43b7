#!/usr/bin/env bash
# ./run.sh test   install what is missing, build both trees, run every test
# ./run.sh demo   the assistant plays the built-in practice game (native build)
# ./run.sh bench  build and run the benchmarks
# ./run.sh fuzz   build the fuzzers (clang) and run each for a while [seconds]
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"
jobs="$(nproc)"

configure_native() { # <dir> <extra cmake args...>
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null &&
    cmake --build "$dir" -j "$jobs"
}

configure_windows() {
  cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-posix.cmake" \
    -DKETHRA_MINIZIP_SOURCE="$root/build/deps/minizip-src" >/dev/null
  cmake --build build/windows -j "$jobs"
}

test_all() {
  scripts/setup.sh
  echo "== native build (ASan + UBSan)"
  configure_native build/native -DKETHRA_SANITIZE=ON
  echo "== windows build (MinGW-w64)"
  configure_windows
  local status=0
  echo "== native tests"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build/native --output-on-failure -j "$jobs" || status=1
  echo "== windows tests under Wine"
  local state="$root/build/windows/wine"
  trap 'scripts/wine-harness.sh stop "$state"' EXIT
  scripts/wine-harness.sh start "$state"
  # One at a time: the tests share one Wine desktop, where a window of one test
  # would cover another's and GDI reads covered pixels as black, and one
  # registry, where dm.dmsoft is registered.
  KETHRA_WINE_STATE="$state" ctest --test-dir build/windows --output-on-failure -j 1 || status=1
  scripts/wine-harness.sh stop "$state"
  trap - EXIT
  return $status
}

demo() { # [--out DIR]
  # The build speaks only when it fails: its log goes to a file.
  local log="build/demo-build.log"
  mkdir -p build
  echo "== building the assistant and the practice game (log in $log)"
  if ! { scripts/setup.sh && configure_native build/demo -DKETHRA_TESTS=OFF; } >"$log" 2>&1; then
    cat "$log"
    echo "demo: the build failed; its log is in $log" >&2
    return 1
  fi
  echo "== the assistant: start-up, 打开游戏 on the practice game, a tower run of four minutes, 停止, close"
  build/demo/control/kethra-headless --practice --scenario sim/scenarios/tower.txt --run 240000
  echo "== one battle: the battle loop plays the practice game (pictures of every click: build/battle-demo/index.html)"
  build/demo/tools/battle_demo/kethra-battle-demo --out build/battle-demo
  echo "== the practice game's screens, one picture each"
  build/demo/tools/screens/kethra-demo "$@"
}

bench() {
  scripts/setup.sh >/dev/null
  configure_native build/bench -DKETHRA_TESTS=OFF -DKETHRA_BENCH=ON -DCMAKE_BUILD_TYPE=Release
  local ran=0
  for b in build/bench/bench/bench_*; do
    [[ -x "$b" ]] || continue
    "$b" "$@"; ran=1
  done
  ((ran)) || echo "bench: no benchmarks built"
}

fuzz() { # [seconds per fuzzer, default 20]
  scripts/setup.sh >/dev/null
  local seconds="${1:-20}" status=0
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKETHRA_TESTS=OFF -DKETHRA_FUZZ=ON >/dev/null
  cmake --build build/fuzz -j "$jobs" --target fuzzers
  for bin in build/fuzz/fuzz/fuzz_*; do
    [[ -x "$bin" ]] || continue
    local name="${bin##*/fuzz_}" work="build/fuzz/runs/${bin##*/fuzz_}"
    mkdir -p "$work/corpus"
    echo "== fuzz_$name"
    # Saved crashes first: each must now run clean.
    local saved=(fuzz/crashes/"$name"/*)
    if [[ -e "${saved[0]}" ]] && ! "$bin" "${saved[@]}" >"$work/saved.log" 2>&1; then
      echo "fuzz_$name: a saved crash still fails, see $work/saved.log"
      status=1
      continue
    fi
    local seeds=()
    [[ -d "fuzz/corpus/$name" ]] && seeds=("fuzz/corpus/$name")
    if ! "$bin" -max_total_time="$seconds" -artifact_prefix="$work/" "$work/corpus" "${seeds[@]}" \
      >"$work/log.txt" 2>&1; then
      echo "fuzz_$name: failed, see $work/log.txt and the input in $work/"
      status=1
    fi
  done
  return $status
}

case "${1:-}" in
  test) shift; test_all "$@" ;;
  demo) shift; demo "$@" ;;
  bench) shift; bench "$@" ;;
  fuzz) shift; fuzz "$@" ;;
  *) echo "usage: $0 test|demo|bench|fuzz" >&2; exit 2 ;;
esac
