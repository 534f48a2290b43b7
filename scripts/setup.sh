#!/usr/bin/env bash
# Installs what the builds and tests need on a Debian 12 machine and prepares
# the MinGW minizip sources. Safe to run again: it only does what is missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build/deps"
mkdir -p "$deps"

packages=(
  build-essential cmake ninja-build pkg-config
  zlib1g-dev libminizip-dev libgtest-dev libgmock-dev googletest libbenchmark-dev libpng-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev
  wine wine64 xvfb xauth
  unifont dpkg-dev zip unzip python3
  imagemagick libopencv-core-dev libopencv-imgproc-dev
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# minizip for MinGW, built by CMake from Debian's own source package.
src_dir="$deps/minizip-src"
if [[ ! -f "$src_dir/unzip.c" ]]; then
  apt_dir="$deps/apt"
  rm -rf "$apt_dir"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/work"
  # deb-src entries mirror the machine's own deb entries (one-line and deb822 forms).
  if [[ -f /etc/apt/sources.list ]]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list > "$apt_dir/sources.list"
  else
    : > "$apt_dir/sources.list"
  fi
  for f in /etc/apt/sources.list.d/*.list; do
    [[ -e "$f" ]] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -e "$f" ]] || continue
    sed 's/^Types:.*$/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
  done
  apt_opts=(
    -o "Dir::Etc::SourceList=$apt_dir/sources.list"
    -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache::Archives=$apt_dir/archives"
    -o "Dir::State::status=/var/lib/dpkg/status"
    -o "APT::Sandbox::User=root"
  )
  apt-get "${apt_opts[@]}" update -qq || echo "setup: some source indexes could not be fetched"
  (cd "$apt_dir/work" && apt-get "${apt_opts[@]}" source -qq minizip)
  found="$(find "$apt_dir/work" -name unzip.c -path '*minizip*' | head -n1)"
  [[ -n "$found" ]] || { echo "setup: minizip sources not found in the source package" >&2; exit 1; }
  rm -rf "$src_dir"
  cp -r "$(dirname "$found")" "$src_dir"
  rm -rf "$apt_dir"
fi
echo "setup: ready"
