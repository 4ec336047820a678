#!/usr/bin/env bash
# Refuses an #include that runs against the layers of docs/architecture.md. Each layer may include
# its own layer and the layers below it, never one above:
#   0 toolkit   1 http   2 app/model, app/constant
#   3 app/services, app/utils, app/platform   4 app/widget
#   5 app/modules   6 app/routes   7 app/main.cpp, app/VelmoraRootApp.*
# A screen module (app/modules/<module>/) includes no other module's folder: what two modules share
# belongs in app/widget or app/utils. Exits 1 and lists every offending line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

git ls-files -co --exclude-standard -- toolkit http app | grep -E '\.(h|cpp)$' \
  | xargs grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' \
  | awk '
function rank_path(f) {
  if (f ~ /^toolkit\//) return 0
  if (f ~ /^http\//) return 1
  if (f ~ /^app\/(model|constant)\//) return 2
  if (f ~ /^app\/(services|utils|platform)\//) return 3
  if (f ~ /^app\/widget\//) return 4
  if (f ~ /^app\/modules\//) return 5
  if (f ~ /^app\/routes\//) return 6
  if (f ~ /^app\//) return 7
  return -1
}
function rank_include(i) {
  if (i ~ /^toolkit\//) return 0
  if (i ~ /^http\//) return 1
  if (i ~ /^(model|constant)\//) return 2
  if (i ~ /^(services|utils|platform)\//) return 3
  if (i ~ /^widget\//) return 4
  if (i ~ /^modules\//) return 5
  if (i ~ /^routes\//) return 6
  if (i ~ /^(VelmoraRootApp|main)\.h$/) return 7
  if (i ~ /^(app|fake|tests|host|plugins)\//) return 99  # never from the client layers
  return -1  # same folder, generated or engine headers: not a layer
}
BEGIN {
  split("toolkit http model/constant services/utils/platform widget modules routes app-root", name, " ")
  bad = 0
}
{
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
  inc = rest; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
  from = rank_path(file); to = rank_include(inc)
  if (from < 0 || to < 0) next
  if (to == 99 || to > from) {
    printf "%s:%s: %s must not include %s (%s)\n", file, line, name[from + 1], inc, (to == 99 ? "outside the client" : name[to + 1])
    bad++
  } else if (from == 5 && to == 5) {
    split(file, fp, "/"); split(inc, ip, "/")
    if (fp[3] != ip[2]) {
      printf "%s:%s: module %s must not include %s (module %s); shared parts go to app/widget or app/utils\n", file, line, fp[3], inc, ip[2]
      bad++
    }
  }
}
END {
  if (bad > 0) { printf "check-includes: %d include(s) against the layers\n", bad; exit 1 }
  print "check-includes: every include follows the layers"
}'
