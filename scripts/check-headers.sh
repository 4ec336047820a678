#!/usr/bin/env bash
# Every header compiles on its own: a header that leans on what its includer included first breaks
# the next file that includes it first. Compiles each header alone (-fsyntax-only, in parallel).
# Parsing Qt's headers costs one to two CPU seconds per header, so by default only the headers
# that changed since `main` (or the commit before, in a clone without it) are checked, with every
# header that includes one of them; a changed header that dropped an #include also brings the
# headers that include it through others, up the chain until one includes all it dropped
# itself. --all checks them all.
# Usage: scripts/check-headers.sh [--all | --only <header>... | <base commit>]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
build="${VELMORA_BUILD_DIR:-$root/build}"
folders=(toolkit http app engine plugins host/common fake/lib tests/support)

all_headers() { git ls-files -co --exclude-standard -- "${folders[@]}" | grep -E '\.h$' | grep -v '/win32/' || true; }

if [ "${1:-}" = "--all" ]; then
  mapfile -t headers < <(all_headers)
elif [ "${1:-}" = "--only" ]; then
  shift
  headers=("$@")
else
  base="${1:-}"
  if [ -z "$base" ]; then
    for candidate in main origin/main HEAD~1; do
      if base="$(git merge-base HEAD "$candidate" 2>/dev/null)"; then
        # On main itself the merge base is HEAD: look at its last commit.
        [ "$base" = "$(git rev-parse HEAD)" ] && base="$(git rev-parse HEAD~1 2>/dev/null || echo "$base")"
        break
      fi
      base=""
    done
  fi
  changed="$( { [ -n "$base" ] && git diff --name-only "$base" -- "${folders[@]}"; git ls-files -mo --exclude-standard -- "${folders[@]}"; } \
    | grep -E '\.h$' | sort -u || true)"
  headers=()
  if [ -n "$changed" ]; then
    # What each changed header no longer includes ("header<TAB>include" lines).
    dropped="$(while read -r h; do
        [ -n "$base" ] && [ -f "$h" ] || continue
        git diff "$base" -- "$h" | sed -nE 's/^-[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/p' \
          | while read -r inc; do printf '%s\t%s\n' "$h" "$inc"; done
      done <<<"$changed")"
    mapfile -t headers < <(all_headers | xargs -r grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' \
      | awk -v changed="$changed" -v dropped="$dropped" -f "$root/scripts/header-includers.awk" \
      | sort -u | while read -r h; do [ -f "$h" ] && echo "$h"; done)
  fi
fi
if [ ${#headers[@]} -eq 0 ]; then
  echo "Headers alone: no header to check"
  exit 0
fi

qt="$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)"
# The modules' defines as the build sets them: Qt's test headers declare their key and mouse
# functions for widgets only where the widgets module is in use.
flags=(-std=c++20 -fsyntax-only -fPIC -Wall -Wno-unused-function -x c++
  -I"$qt" -I"$qt/QtCore" -I"$qt/QtGui" -I"$qt/QtWidgets" -I"$qt/QtNetwork" -I"$qt/QtSvg" -I"$qt/QtTest"
  -I"$root" -I"$root/app" -I"$root/tests" -I"$build/generated" -I"$root/engine/client" -I"$root/engine/include"
  -I"$root/engine/common" -I"$root/plugins/include" -I"$root/plugins/common" -I"$root/host/common" -I"$root/fake/lib"
  -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DVELMORA_SOURCE_DIR="\"$root\""
  $(pkg-config --cflags-only-I libsecret-1 2>/dev/null || true))
export CXX="${CXX:-c++}"
check_one() {
  local header="$1"; shift
  if ! printf '#include "%s"\n' "$header" | "$CXX" "$@" - -o /dev/null 2>"$TMPDIR_CHECK/$(echo "$header" | tr / _).log"; then
    echo "FAIL $header"
    sed -n 1,15p "$TMPDIR_CHECK/$(echo "$header" | tr / _).log"
    return 1
  fi
}
export -f check_one
export TMPDIR_CHECK="$(mktemp -d)"
trap 'rm -rf "$TMPDIR_CHECK"' EXIT
if printf '%s\n' "${headers[@]}" | xargs -P "${VELMORA_CHECK_JOBS:-$(nproc)}" -I{} bash -c 'check_one "$@"' _ {} "${flags[@]}"; then
  echo "Headers alone: ${#headers[@]} compile on their own"
else
  echo "Headers alone: the headers above do not compile on their own (each must include what it uses)"
  exit 1
fi
