#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in their own build folder, every library they reach
# instrumented (fuzzer coverage, AddressSanitizer, UndefinedBehaviorSanitizer), and runs each for
# its share of the given number of seconds (default 60). Fails on any crash, leak or sanitizer
# report.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# Light optimisation and line tables only: a report still names the file and line, and a cold
# build spends a minute less on them. clang warns about other things than GCC, which the plain
# build holds to no warning: its warnings do not stop the fuzz build.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" -DVELMORA_FUZZ=ON -DVELMORA_WERROR=OFF -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF \
  "${launcher[@]}" >/dev/null
# Each target and the folder of its seed inputs under fuzz/corpus ("." = the service answers).
targets=(fuzz_answer_decoding fuzz_stored_state fuzz_method_codec)
seeds=(. stored_state method_codec)
cmake --build "$build" --target "${targets[@]}"
share=$(( seconds / ${#targets[@]} ))
(( share > 0 )) || share=1
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus"
  find "$root/fuzz/corpus/${seeds[$i]}" -maxdepth 1 -type f -exec cp -n {} "$corpus"/ \;
  echo "== $target for ${share} s"
  "$build/fuzz/$target" -max_total_time="$share" -max_len=262144 -rss_limit_mb=2048 -timeout=10 "$corpus"
done
