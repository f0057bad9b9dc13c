#!/bin/sh
# Builds the fuzzers of outside input (server messages, heard say messages) with clang in their own
# build dir and runs each for a bounded time.
# Usage: scripts/fuzz.sh [seconds]  (default 60 for the server messages, half that for the say
# messages). Exits non-zero when a fuzzer finds a fault.
# Environment: FUZZ_BUILD_DIR (default <repo>/build-fuzz), FUZZ_JOBS (default 4).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
secs=${1:-60}
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
jobs=${FUZZ_JOBS:-4}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQORV_BUILD_FUZZ=ON -DQORV_BUILD_TESTS=OFF -DQORV_BUILD_BENCH=OFF
cmake --build "$build" -j"$jobs" --target parser_fuzz say_fuzz

corpus=$build/fuzz/parser_corpus
work=$build/fuzz/work
artifacts=$build/fuzz/artifacts
mkdir -p "$work" "$artifacts"
# The seed corpus stays read-only; new inputs go to the work dir.
"$build/fuzz/parser_fuzz" -max_total_time="$secs" -max_len=16380 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "$corpus"

saywork=$build/fuzz/say-work
mkdir -p "$saywork"
"$build/fuzz/say_fuzz" -max_total_time=$((secs / 2 > 1 ? secs / 2 : 1)) -max_len=64 -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/say-" "$saywork"
