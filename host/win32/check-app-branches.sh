#!/usr/bin/env bash
# Compiles the application's Windows-only branches (the data-protection store, the machine id,
# the %APPDATA% folders, the owner-only file writes) with MinGW-w64, so a change that breaks them
# is caught on Linux. A syntax check: Qt's own headers stand in for the Windows Qt, which CI lacks.
# Usage: host/win32/check-app-branches.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
compiler="$(command -v x86_64-w64-mingw32-g++-posix || command -v x86_64-w64-mingw32-g++ || true)"
if [ -z "$compiler" ]; then
  echo "Windows branches: MinGW-w64 is not installed, so they were not checked." >&2
  exit 0
fi
qt="$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)"
# Only the library headers the application uses may come from the host's include folder.
extra="$(mktemp -d)"
trap 'rm -rf "$extra"' EXIT
ln -s /usr/include/nlohmann "$extra/nlohmann"
# ICU's headers (the toolkit's line breaker) are written for Windows as well.
ln -s /usr/include/unicode "$extra/unicode"
mkdir -p "$extra/generated"
# The generated build settings: any values do for a syntax check.
for header in "$root"/generated/*.h.in; do
  [ -f "$header" ] || continue
  name="$(basename "$header" .in)"
  sed -E 's/@[A-Za-z_]+@/0/g; s/\$\{[A-Za-z_]+\}/0/g' "$header" > "$extra/generated/$name"
done
mapfile -t sources < <(cd "$root" && grep -rlE --include='*.cpp' 'defined\(Q_OS_WIN\)|_WIN32' app toolkit http | sort)
if [ ${#sources[@]} -eq 0 ]; then
  echo "Windows branches: none found" >&2
  exit 1
fi
# The same warnings as the Linux build, and as there any of them fails the check; Qt's headers
# are system headers, whose warnings are not ours.
flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Wno-unused-parameter -Werror -Wno-attributes -DUNICODE -D_UNICODE -DNOMINMAX -D_WIN32_WINNT=0x0A00
  -isystem "$qt" -isystem "$qt/QtCore" -isystem "$qt/QtGui" -isystem "$qt/QtWidgets" -isystem "$qt/QtNetwork" -isystem "$qt/QtSvg"
  -I"$root" -I"$root/app" -I"$extra/generated" -I"$extra" -I"$root/engine/client" -I"$root/engine/include")
cd "$root"
printf '%s\n' "${sources[@]}" | xargs -P "${VELMORA_CHECK_JOBS:-2}" -I{} "$compiler" "${flags[@]}" {}
echo "Windows branches: ${#sources[@]} files compile with MinGW-w64"
