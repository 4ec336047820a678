#!/usr/bin/env bash
# Writes app/startup-order.txt: the functions of data/app.so that run while the sign-in window
# starts, which the link lays out first and side by side (app/CMakeLists.txt). Code is mapped in
# blocks around every page that runs; spread over the whole library, the few hundred kilobytes
# that start-up runs would keep all of its megabytes resident. Run it by hand after start-up
# changes much (a stale list only costs memory, never correctness): starts the client twice under
# callgrind on a virtual display as a fresh user, waits for its window and a moment more.
# Usage: bench/startup-order.sh [build folder]    (needs valgrind, xvfb-run and xwininfo)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
if [ -z "${VELMORA_STARTUP_INNER:-}" ]; then
  export VELMORA_STARTUP_INNER=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=en_US.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

# Two starts of one user: the first (no preferences yet, the language is chosen from the system's
# and stored) and a later one (the stored language is read back), which run partly different code.
: >"$work/seen"
for start in first later; do
  valgrind --tool=callgrind --demangle=no --callgrind-out-file="$work/profile-$start" "$build/quilmar_zorv" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 120); do
    xwininfo -name "Quilmar Velmora" 2>/dev/null | grep -q "IsViewable" && break
    sleep 0.5
  done
  # The first screen settles: under callgrind the sign-in page's silent restore (the secure
  # store's read on its worker, the answer back on the UI thread) ends seconds after the window
  # maps, and a function the profile misses lands among the rest, mapping 64 KB of the library
  # around it.
  sleep 12
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  # Every function seen running, whatever object callgrind put it under (a template the host
  # holds too may be listed under the host), kept when data/app.so defines it.
  callgrind_annotate --threshold=100 "$work/profile-$start" 2>/dev/null \
    | sed -nE 's/^ *[0-9,]+ +(\([^)]*\) +)?[^ ]*:([^ ]+) \[.*\]$/\2/p' >>"$work/seen"
done
sort -u -o "$work/seen" "$work/seen"
nm --defined-only "$build/data/app.so" | awk '$2 ~ /^[tTwW]$/ {print $3}' | sort -u >"$work/defined"
comm -12 "$work/seen" "$work/defined" >"$work/order"
if [ ! -s "$work/order" ]; then
  echo "startup-order: no function of data/app.so was seen running" >&2
  exit 1
fi
{
  echo "# Functions that run while the sign-in window starts, laid out first in data/app.so."
  echo "# Written by bench/startup-order.sh; names that no longer exist are skipped by the link."
  cat "$work/order"
} >"$root/app/startup-order.txt"
echo "startup-order: $(wc -l <"$work/order") functions written to app/startup-order.txt"
