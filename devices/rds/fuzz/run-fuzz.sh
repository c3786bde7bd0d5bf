#!/bin/sh
# Builds the RDS payload decoder fuzzer with clang (libFuzzer, AddressSanitizer,
# UBSan) and runs it for a bounded time.
#
#   devices/rds/fuzz/run-fuzz.sh [seconds] [work folder]
#
# Seconds default to 60; the work folder (binaries, seeds, corpus, crash
# files) defaults to build-rds-fuzz at the top of the source tree. The exit
# status is the fuzzer's: non-zero when it found a crash or a leak.
set -eu

seconds="${1:-60}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
work="${2:-$root/build-rds-fuzz}"
cxx="${CXX_FUZZ:-clang++}"

mkdir -p "$work/corpus" "$work/seeds" "$work/crashes"

sources=""
for f in "$here"/../*.cpp; do
    case "$f" in *_test.cpp) ;; *) sources="$sources $f" ;; esac
done
sources="$sources $root/platform/base/CString.cpp"

flags="-std=c++20 -O1 -g -fno-omit-frame-pointer -I$root"
# shellcheck disable=SC2086
"$cxx" $flags -fsanitize=address,undefined $sources "$here/MakeSeeds.cpp" -o "$work/make-seeds"
# shellcheck disable=SC2086
"$cxx" $flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    $sources "$here/RdsDecodeFuzz.cpp" -o "$work/rds-decode-fuzz"

"$work/make-seeds" "$work/seeds"

# No single allocation may exceed 16 MB: far more than any decoded message of
# up to 64 KB may need, so a count that sized an allocation would be caught.
exec "$work/rds-decode-fuzz" \
    -max_total_time="$seconds" -max_len=65536 -malloc_limit_mb=16 -rss_limit_mb=2048 \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$work/crashes/" \
    "$work/corpus" "$work/seeds"
