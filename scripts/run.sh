#!/usr/bin/env bash
# Sets up, builds, and runs the interface against its stand-in Korvane: the
# stand-in (native build) plays Korvane with one instrument, "Arm 1", of
# Korvane's type code 117 (a Multi-Gage) unless another code is given, and
# the RDS stand-in (Windows build, under the same Wine) plays the arm
# service with its simulated arm, so the interface connects a moving arm:
#
#   scripts/run.sh          # type 117
#   scripts/run.sh 118      # an Absolute seven-axis arm
#
# and the program (Windows build, under Wine) logs on to it unattended. The
# run ends when the user closes the program's window, or when the stand-in
# stops (Ctrl+C): the program then sees Korvane's heartbeat stop and shuts
# down by itself. Uses the current X display when there is one, else a
# virtual one (the run is then followed through the console and the logs).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
kova_setup
type_code="${1:-117}"

run_dir="$KOVA_ROOT/build-win/run"
mkdir -p "$run_dir"
host_pid=""
rds_pid=""
kova_stop_wine  # a Wine left from another run may hold another display
stop_all() {
  [ -n "$host_pid" ] && kill "$host_pid" 2>/dev/null || true
  [ -n "$rds_pid" ] && kill "$rds_pid" 2>/dev/null || true
  kova_stop_wine
}
trap stop_all EXIT

echo "== stand-in Korvane on 127.0.0.1:52100, instrument 1 \"Arm 1\" of type $type_code (record: $run_dir/host.jsonl)"
"$KOVA_NATIVE/peers/host/kova_host" --instrument "1:Arm 1:$type_code" --log "$run_dir/host.jsonl" \
  --exit-on-disconnect &
host_pid=$!

# The RDS stand-in: the simulated arm, its chunk log in the run folder. It
# goes with the run (and with the program's unregistration at its end).
rds_cmd=(env KOVA_WINE_TIMEOUT=86400 "$KOVA_WIN/wine-run" "$KOVA_WIN/peers/rds/rds_service.exe"
         --log "Z:${run_dir//\//\\}\\rds.log" --quiet --exit-on-unregister)
echo "== RDS stand-in with its simulated arm (record: $run_dir/rds.log)"

# The program's own steps, beeps and message boxes go to its event log
# (Wine sees the Unix root as drive Z:).
program=(env "KOVA_EVENT_LOG=Z:${run_dir//\//\\}\\events.log" KOVA_WINE_TIMEOUT=86400
         "$KOVA_WIN/wine-run" "$KOVA_WIN/app/tarrow.exe" -host 127.0.0.1 -instrument 1)
if [ -n "${DISPLAY:-}" ]; then
  "${rds_cmd[@]}" &
  rds_pid=$!
  "${program[@]}" || true
else
  echo "== no DISPLAY: running inside a virtual X display"
  # Both Windows programs in the one display.
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c 'r=("${@:2:$1}"); shift $(( $1 + 1 )); "${r[@]}" & "$@"; s=$?; kill %1 2>/dev/null; exit $s' \
    _ "${#rds_cmd[@]}" "${rds_cmd[@]}" "${program[@]}" || true
fi
echo "== the program has ended; its steps: $run_dir/events.log"
