#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Includes follow the layers of docs/architecture.md (a second, not a build).
"$root/scripts/check-includes.sh"
"$root/scripts/build.sh"
# Every header changed since main compiles on its own (scripts/check-headers.sh --all for every one).
"$root/scripts/check-headers.sh"
build="${VELMORA_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
# A screen test that fails once under a loaded machine gets one more run; a second failure fails CI.
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 600 --repeat until-pass:2

# ---- The application's Windows-only branches, compiled with MinGW-w64 (a syntax check) ----
"$root/host/win32/check-app-branches.sh"

# ---- Windows host: cross-built with MinGW-w64 and checked under Wine (no Qt on that side) ----
"$root/host/win32/check.sh" "$build-windows"
