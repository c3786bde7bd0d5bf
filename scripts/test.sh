#!/usr/bin/env bash
# Runs every test: the native unit tests (ASan+UBSan), then the Windows tests
# under Wine inside a virtual X display. Ends with each runner's summary.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
kova_setup

logs="$KOVA_ROOT/build-win/test-artifacts"
mkdir -p "$logs"
trap kova_stop_wine EXIT

echo "== native tests"
ctest --test-dir "$KOVA_NATIVE" --output-on-failure -j "$(nproc)" 2>&1 | tee "$logs/native-ctest.log"
native=${PIPESTATUS[0]}

echo "== Windows tests under Wine"
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$KOVA_WIN" --output-on-failure -j 4 2>&1 | tee "$logs/windows-ctest.log"
windows=${PIPESTATUS[0]}

echo
echo "== summary"
echo "native:  $(grep -E 'tests passed|tests failed' "$logs/native-ctest.log" | tail -n 1)"
echo "windows: $(grep -E 'tests passed|tests failed' "$logs/windows-ctest.log" | tail -n 1)"
echo "screenshots: $logs/screenshots"
[ "$native" -eq 0 ] && [ "$windows" -eq 0 ]
