#!/usr/bin/env bash
# ./run.sh test   install what is missing, build both trees, run every test
# ./run.sh demo   the assistant plays the built-in practice game (native build)
# ./run.sh bench  build and run the benchmarks
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
cd "$root"
jobs="$(nproc)"

configure_native() { # <dir> <extra cmake args...>
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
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
  KETHRA_WINE_STATE="$state" ctest --test-dir build/windows --output-on-failure -j 4 || status=1
  scripts/wine-harness.sh stop "$state"
  trap - EXIT
  return $status
}

demo() {
  scripts/setup.sh >/dev/null
  configure_native build/demo -DKETHRA_TESTS=OFF
  if [[ -x build/demo/control/kethra-demo ]]; then
    build/demo/control/kethra-demo "$@"
  else
    echo "demo: the practice game is not built yet"
  fi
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

case "${1:-}" in
  test) shift; test_all "$@" ;;
  demo) shift; demo "$@" ;;
  bench) shift; bench "$@" ;;
  *) echo "usage: $0 test|demo|bench" >&2; exit 2 ;;
esac
