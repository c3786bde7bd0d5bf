#!/usr/bin/env bash
# Prepares a fresh Debian machine and builds both targets:
#   - installs the Debian packages that are missing (as root, or through sudo),
#   - configures and builds the native tree (build-native, ASan+UBSan) and the
#     Windows tree (build-win, mingw-w64),
#   - creates the private Wine prefix inside build-win.
# Sourced by run.sh and test.sh; safe to run again (it only does what is missing).
set -euo pipefail

KOVA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
KOVA_NATIVE="${KOVA_NATIVE:-$KOVA_ROOT/build-native}"
KOVA_WIN="${KOVA_WIN:-$KOVA_ROOT/build-win}"
export WINEPREFIX="$KOVA_WIN/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

kova_packages=(cmake ninja-build g++ googletest g++-mingw-w64-x86-64-posix wine wine64
               xvfb xauth imagemagick x11-utils clang libclang-rt-14-dev)

kova_install_missing() {
  local missing=()
  for p in "${kova_packages[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "== installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

kova_build() {
  local jobs
  jobs="$(nproc)"
  if [ ! -f "$KOVA_NATIVE/build.ninja" ]; then
    cmake -S "$KOVA_ROOT" -B "$KOVA_NATIVE" -G Ninja >/dev/null
  fi
  if [ ! -f "$KOVA_WIN/build.ninja" ]; then
    cmake -S "$KOVA_ROOT" -B "$KOVA_WIN" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$KOVA_ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
  fi
  echo "== building native tree"
  ninja -C "$KOVA_NATIVE" -j "$jobs" | tail -n 1
  echo "== building Windows tree"
  ninja -C "$KOVA_WIN" -j "$jobs" | tail -n 1
}

kova_wine_prefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "== creating Wine prefix $WINEPREFIX"
    timeout -k 5 300 wineboot -i >/dev/null 2>&1 || true
    timeout -k 5 60 wineserver -w || true
  fi
}

kova_stop_wine() {
  wineserver -k >/dev/null 2>&1 || true
}

kova_setup() {
  kova_install_missing
  kova_build
  kova_wine_prefix
}
