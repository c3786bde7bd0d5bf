#!/bin/sh
# Builds the host protocol decoder fuzzer with clang (libFuzzer, AddressSanitizer,
# UBSan) and runs it for a bounded time.
#
#   platform/kova/protocol/fuzz/run-fuzz.sh [seconds] [work folder]
#
# Seconds default to 60; the work folder (binaries, seeds, corpus, crash
# files) defaults to build-protocol-fuzz at the top of the source tree. The
# exit status is the fuzzer's: non-zero when it found a crash or a leak.
set -eu

seconds="${1:-60}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
work="${2:-$root/build-protocol-fuzz}"
cxx="${CXX_FUZZ:-clang++}"

mkdir -p "$work/corpus" "$work/seeds" "$work/crashes"

sources=""
for dir in platform/kova/protocol platform/kova/math platform/kova/util platform/archive; do
    for f in "$root/$dir"/*.cpp; do
        case "$f" in *_test.cpp) ;; *) sources="$sources $f" ;; esac
    done
done
sources="$sources $root/platform/base/CString.cpp"

flags="-std=c++20 -O1 -g -fno-omit-frame-pointer -I$root"
# shellcheck disable=SC2086
"$cxx" $flags -fsanitize=address,undefined $sources "$here/MakeSeeds.cpp" -o "$work/make-seeds"
# shellcheck disable=SC2086
"$cxx" $flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    $sources "$here/HostProtocolFuzz.cpp" -o "$work/host-protocol-fuzz"

"$work/make-seeds" "$work/seeds"

# Inputs stay below 256 KiB, so no decoded frame may need anywhere near
# 16 MB: an allocation sized from a count instead of from what arrived
# is caught by the limit.
exec "$work/host-protocol-fuzz" \
    -max_total_time="$seconds" -max_len=262144 -malloc_limit_mb=16 -rss_limit_mb=2048 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$work/crashes/" \
    "$work/corpus" "$work/seeds"
