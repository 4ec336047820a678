#!/usr/bin/env bash
# Cross-builds the Windows host with MinGW-w64 and runs its checks under Wine on a virtual display.
# Usage: host/win32/check.sh <build folder>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$here/toolchain-mingw-w64-x86_64.cmake" "${launcher[@]}" >/dev/null
cmake --build "$build"

if ! command -v wine >/dev/null 2>&1; then
  echo "Windows host: cross-built; Wine is not installed, so its checks did not run." >&2
  exit 0
fi
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win64
# Wine's server and the helper programs it starts stay behind the checks for a while, and for good
# when a check is interrupted: they end with this script.
trap 'wineserver -k >/dev/null 2>&1 || true' EXIT
screen=(-s "-screen 0 1920x1080x24")
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  xvfb-run -a "${screen[@]}" wine wineboot --init >/dev/null 2>&1
fi
cd "$build"
xvfb-run -a "${screen[@]}" wine ./wine_host_checks.exe
xvfb-run -a "${screen[@]}" wine ./wine_plugin_checks.exe
