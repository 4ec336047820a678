#!/usr/bin/env bash
# Configures and builds the whole tree into build/ (or $VELMORA_BUILD_DIR); with
# VELMORA_BUILD_TARGETS set (names separated by spaces), only those targets and what they need.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"
launcher=()
# Cache hits across checkouts in other folders (CI builds a fresh clone), and for the
# precompiled-header builds.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# lld links the many test programs much faster than the default linker.
linker=()
if command -v ld.lld >/dev/null 2>&1; then
  linker=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld)
fi
# The default build favours build time (tests, CI, the demo): light optimisation, no debug info.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VELMORA_BUILD_TYPE:-Release}" \
  -DCMAKE_CXX_FLAGS_RELEASE="${VELMORA_RELEASE_FLAGS:--O1 -DNDEBUG}" -DCMAKE_C_FLAGS_RELEASE="${VELMORA_RELEASE_FLAGS:--O1 -DNDEBUG}" \
  "${launcher[@]}" "${linker[@]}" "$@"
targets=()
for target in ${VELMORA_BUILD_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$build" "${targets[@]}"
