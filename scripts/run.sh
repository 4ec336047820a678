#!/usr/bin/env bash
# Installs what is missing, builds, starts the local fake back-office service with its demo
# tenant and opens the client against it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
# Only what the demo runs: the host (which brings data/app.so and the four plug-ins) and the
# fake service; the tests and benchmarks build with scripts/test.sh.
VELMORA_BUILD_TARGETS="quilmar_zorv app velmora_file_dialogs velmora_secure_storage velmora_permissions velmora_url_launcher velmora_fake_server" \
  "$root/scripts/build.sh"
build="${VELMORA_BUILD_DIR:-$root/build}"

"$build/velmora_fake_server" --port 8765 &
fake=$!
trap 'kill $fake 2>/dev/null || true' EXIT
sleep 0.5

echo "Demo sign-in: owner@demo.quilmar.example / Demo2026!"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting a virtual one (xvfb-run)."
  xvfb-run -a "$build/quilmar_zorv"
else
  "$build/quilmar_zorv"
fi
