#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# Usage: scripts/test.sh [--sanitize | --plain]
#   --sanitize  (the default, and what CI runs) builds the whole tree (client, toolkit, fake
#               service, tests) with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan
#               (or $VELMORA_BUILD_DIR) and runs every test there once; any report fails its test.
#   --plain     builds the plain tree into build (or $VELMORA_BUILD_DIR), the one scripts/run.sh
#               builds, and runs every test there instead.
# Either way the Windows host's checks run after the suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sanitize=true
case "${1:-}" in
  --sanitize | "") ;;
  --plain) sanitize=false ;;
  *) echo "usage: $0 [--sanitize | --plain]" >&2; exit 2 ;;
esac
"$root/scripts/install-deps.sh"
# Includes follow the layers of docs/architecture.md (a second, not a build).
"$root/scripts/check-includes.sh"
# Every label and tooltip draws a user's or the service's text as typed, never as markup (a second).
"$root/scripts/check-plain-text.sh"
# No two files of a library compiled in batches keep the same file-local name (a second).
python3 "$root/scripts/check-unity-names.py"
if $sanitize; then
  export VELMORA_BUILD_DIR="${VELMORA_BUILD_DIR:-$root/build-asan}"
  # The benchmarks are not tests; an instrumented build of them measures nothing.
  "$root/scripts/build.sh" -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_BENCH=OFF
else
  "$root/scripts/build.sh" -DVELMORA_SANITIZE=OFF
fi
# Every header changed since main compiles on its own (scripts/check-headers.sh --all for every one).
"$root/scripts/check-headers.sh"
build="${VELMORA_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
# Screen tests spend most of their time waiting for pages to slide in and for the local service's
# answers, not computing (the whole suite takes a fraction of its wall time in CPU): twice as many
# run side by side as there are cores, at least eight. Every test waits for conditions, not for
# time, and runs once: a test that fails on a loaded machine is a fault to fix, not to retry, and
# so is a memory fault that shows only sometimes. Each test carries its own time limit and, in the
# instrumented tree, the sanitizers' options (tests/CMakeLists.txt).
jobs=$(( $(nproc) * 2 ))
(( jobs >= 8 )) || jobs=8
ctest --test-dir "$build" --output-on-failure -j "$jobs"

# ---- The application's Windows-only branches, compiled with MinGW-w64 (a syntax check) ----
"$root/host/win32/check-app-branches.sh"

# ---- Windows host: cross-built with MinGW-w64 and checked under Wine (no Qt on that side) ----
"$root/host/win32/check.sh" "$root/build-windows"
