#!/usr/bin/env bash
# Runs a program on a virtual X display of its own (1920 x 1080) and exits with the program's status.
# Xvfb chooses a free display itself (-displayfd), so runs side by side never meet, and -terminate
# ends it with its last client even when this script is killed before it can stop it. (xvfb-run
# exits 1 whenever such a display has already ended by the time it tries to stop it.)
set -u
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -terminate -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$dir"' EXIT
# The display's number is written once the server takes connections.
until [ -s "$dir/display" ]; do
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(head -n 1 "$dir/display")" "$@"
