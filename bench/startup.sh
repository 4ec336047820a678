#!/usr/bin/env bash
# Start-up against the floor: starts the client (quilmar_zorv, first screen: sign-in) and a bare
# Qt Widgets window with one label, one after the other, several times, on one virtual X display,
# and reports for each the time until its first window is mapped and viewable and its peak
# memory (maximum resident set over its first seconds). Goals: the client's first window within
# 1.25 times the bare window's time, its peak memory within 1.25 times.
# The runs come in rounds: each round gives the medians of its runs and their ratios, and the
# verdict is the median of the rounds' ratios, so one noisy round (a busy moment of a shared
# machine) does not decide it.
# Usage: bench/startup.sh [runs per round] [build folder] [rounds]
#        (run by hand; needs xvfb-run and xwininfo)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-7}"
build="$(cd "${2:-$root/build}" && pwd)"
rounds="${3:-5}"
if [ -z "${VELMORA_STARTUP_INNER:-}" ]; then
  export VELMORA_STARTUP_INNER=1
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$runs" "$build" "$rounds"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A fresh user: no stored session, no preferences, no desktop portal.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=en_US.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# One start: milliseconds to the first viewable window with the title, and the peak RSS in kB.
# Fails, printing nothing, when the program ends (or never shows its window) before it is measured.
measure() {
  local title="$1"; shift
  local start pid mapped=""
  start=$(now_ms)
  "$@" >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 3000); do
    if xwininfo -name "$title" 2>/dev/null | grep -q "IsViewable"; then
      mapped=$(( $(now_ms) - start ))
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.002
  done
  [ -n "$mapped" ] && sleep 2  # the first screen settles: its peak memory belongs to start-up
  local peak
  peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$mapped" ] && [ -n "$peak" ] || return 1
  echo "$mapped $peak"
}

# A start that failed (a program that could not reach the display, say) is said and made again,
# instead of counting as a figure of 0.
start_once() {
  local line attempt
  for attempt in 1 2 3; do
    if line=$(measure "$@"); then
      echo "$line"
      return 0
    fi
    echo "startup: \"$1\" was not measured (attempt $attempt of 3)" >&2
  done
  return 1
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }

: >"$work/time-ratios" ; : >"$work/memory-ratios" ; : >"$work/all-bare" ; : >"$work/all-app"
for round in $(seq 1 "$rounds"); do
  : >"$work/bare" ; : >"$work/app"
  for i in $(seq 1 "$runs"); do
    start_once "Velmora bare window" "$build/bench/startup_bare_window" >>"$work/bare"
    start_once "Quilmar Velmora" "$build/quilmar_zorv" >>"$work/app"
  done
  cat "$work/bare" >>"$work/all-bare" ; cat "$work/app" >>"$work/all-app"
  bare_ms=$(cut -d' ' -f1 "$work/bare" | median); app_ms=$(cut -d' ' -f1 "$work/app" | median)
  bare_kb=$(cut -d' ' -f2 "$work/bare" | median); app_kb=$(cut -d' ' -f2 "$work/app" | median)
  ratio "$app_ms" "$bare_ms" >>"$work/time-ratios" ; echo >>"$work/time-ratios"
  ratio "$app_kb" "$bare_kb" >>"$work/memory-ratios" ; echo >>"$work/memory-ratios"
  echo "round $round of $rounds ($runs runs): first window bare ${bare_ms} ms, client ${app_ms} ms," \
    "ratio $(ratio "$app_ms" "$bare_ms"); peak memory bare $(mb "$bare_kb") MB, client $(mb "$app_kb") MB," \
    "ratio $(ratio "$app_kb" "$bare_kb")"
done
bare_ms=$(cut -d' ' -f1 "$work/all-bare" | median); app_ms=$(cut -d' ' -f1 "$work/all-app" | median)
bare_kb=$(cut -d' ' -f2 "$work/all-bare" | median); app_kb=$(cut -d' ' -f2 "$work/all-app" | median)
echo "rounds: $rounds of $runs runs (median of the rounds' ratios; medians of all runs beside them)"
echo "first window mapped: ratio $(median <"$work/time-ratios") (goal <= 1.25); bare ${bare_ms} ms, client ${app_ms} ms"
echo "peak memory:         ratio $(median <"$work/memory-ratios") (goal <= 1.25); bare $(mb "$bare_kb") MB, client $(mb "$app_kb") MB"
