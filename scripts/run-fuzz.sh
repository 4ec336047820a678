#!/usr/bin/env bash
# Builds the libFuzzer target with clang in its own build folder and runs it over the answer
# decoding for the given number of seconds (default 60). Fails on any crash or sanitizer report.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target fuzz_answer_decoding
corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
cp -n "$root"/fuzz/corpus/* "$corpus"/
"$build/fuzz/fuzz_answer_decoding" -max_total_time="$seconds" -max_len=262144 -rss_limit_mb=2048 -timeout=10 "$corpus"
