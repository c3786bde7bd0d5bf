#!/bin/sh
# Builds the RDS fuzzers with clang (libFuzzer, AddressSanitizer, UBSan) and
# runs each for a bounded time.
#
#   devices/rds/fuzz/run-fuzz.sh [seconds] [work folder] [targets]
#
# Seconds (per target) default to 60; the work folder (binaries, seeds,
# corpora, crash files) defaults to build-rds-fuzz at the top of the source
# tree; targets are any of
#   decode  the payload decoders, message by message id
#   client  the client's whole receiving path: message window, core routing,
#           handlers and callbacks, on the headless window system
# and default to both. The exit status is non-zero when a fuzzer found a
# crash or a leak.
set -eu

seconds="${1:-60}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
work="${2:-$root/build-rds-fuzz}"
targets="${3:-decode client}"
cxx="${CXX_FUZZ:-clang++}"

mkdir -p "$work/seeds" "$work/crashes"

# The data layer's sources, as the build lists them for rds_data.
data=""
for f in $(sed -n '/^add_library(rds_data/,/^)/p' "$here/../CMakeLists.txt" | grep -o '[A-Za-z0-9_]*\.cpp'); do
    data="$data $here/../$f"
done
base=""
for f in "$root"/platform/base/*.cpp; do
    case "$f" in *_test.cpp) ;; *) base="$base $f" ;; esac
done
# The client's and the framework's sources, as the build lists them for
# rds_client and fw_ui, over the headless window system.
client=""
for f in $(sed -n '/^add_library(rds_client/,/)/p' "$here/../CMakeLists.txt" | grep -o '[A-Za-z0-9_]*\.cpp'); do
    client="$client $here/../$f"
done
client="$client $here/../MessageFilterNone.cpp"
for f in $(sed -n '/^add_library(fw_ui$/,/)/p' "$root/platform/ui/CMakeLists.txt" | grep -o '[A-Za-z0-9_]*\.cpp'); do
    client="$client $root/platform/ui/$f"
done
client="$client $root/platform/ui/headless/HeadlessSystem.cpp $root/platform/ui/headless/PlatformSystem.cpp"

flags="-std=c++20 -O1 -g -fno-omit-frame-pointer -I$root"
# shellcheck disable=SC2086
"$cxx" $flags -fsanitize=address,undefined $data $base "$here/MakeSeeds.cpp" -o "$work/make-seeds"
"$work/make-seeds" "$work/seeds"

status=0
for target in $targets; do
    case "$target" in
    decode) sources="$data $base $here/RdsDecodeFuzz.cpp" ;;
    client) sources="$data $base $client $here/RdsClientFuzz.cpp -pthread" ;;
    *) echo "run-fuzz.sh: unknown target $target" >&2; exit 2 ;;
    esac
    mkdir -p "$work/corpus-$target"
    # shellcheck disable=SC2086
    "$cxx" $flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
        $sources -o "$work/rds-$target-fuzz"
    # No single allocation may exceed 16 MB: far more than any decoded message
    # of up to 64 KB may need, so a count that sized an allocation is caught.
    "$work/rds-$target-fuzz" \
        -max_total_time="$seconds" -max_len=65536 -malloc_limit_mb=16 -rss_limit_mb=2048 \
        -timeout=10 -print_final_stats=1 -artifact_prefix="$work/crashes/$target-" \
        "$work/corpus-$target" "$work/seeds" || status=$?
done
exit "$status"
