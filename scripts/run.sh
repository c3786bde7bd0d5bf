#!/usr/bin/env bash
# Sets up, builds, and runs the program's main job under Wine. Uses the
# current X display when there is one, else a virtual one (then the run is
# watched through the console and the logs, not on screen).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
kova_setup
trap kova_stop_wine EXIT

run_main() {
  "$KOVA_WIN/wine-run" "$KOVA_WIN/testing/firstwindow/first_window.exe"
}

if [ -n "${DISPLAY:-}" ]; then
  run_main
else
  echo "== no DISPLAY: running inside a virtual X display"
  export -f run_main
  export KOVA_WIN
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c run_main
fi
