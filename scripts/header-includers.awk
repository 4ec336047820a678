# The headers scripts/check-headers.sh compiles for a change: the changed headers, every header
# that includes one of them, and, for a changed header that dropped includes, the headers above it
# that may have received what it dropped through it: up the include chain from it, stopping at a
# header that includes everything dropped itself (what is above it still gets it there).
# Input: "header:#include line" for every header; variables: changed (one header a line) and
# dropped ("header<TAB>include name" lines). Output: one header a line, possibly repeated.
function resolve(from, inc,    dir, n, i, candidate) {
  # The include paths the build gives, tried in its order; the includer's own folder first.
  dir = from; sub(/\/[^\/]*$/, "", dir)
  n = split(dir "|.|app|tests|engine/client|engine/include|engine/common|plugins/include|plugins/common|host/common|fake/lib", paths, "|")
  for (i = 1; i <= n; i++) {
    candidate = (paths[i] == "." ? inc : paths[i] "/" inc)
    if (candidate in known) return candidate
  }
  return ""
}
{
  header = $0; sub(/:.*/, "", header)
  inc = substr($0, length(header) + 2); sub(/^[^<"]*[<"]/, "", inc); sub(/[>"].*/, "", inc)
  known[header] = 1
  lines[++count] = header SUBSEP inc
}
END {
  for (i = 1; i <= count; i++) {
    split(lines[i], part, SUBSEP)
    spelled[part[1], part[2]] = 1
    target = resolve(part[1], part[2])
    if (target != "") includers[target] = includers[target] " " part[1]
  }
  n = split(changed, list, "\n")
  for (i = 1; i <= n; i++) {
    if (list[i] == "") continue
    print list[i]
    m = split(includers[list[i]], direct, " ")
    for (j = 1; j <= m; j++) print direct[j]
  }
  n = split(dropped, list, "\n")
  for (i = 1; i <= n; i++) {
    if (split(list[i], part, "\t") != 2) continue
    lost[part[1]] = lost[part[1]] SUBSEP part[2]
  }
  for (start in lost) {
    # Breadth first up the includers; each header is visited once per changed header.
    delete seen
    head = 1; tail = 0
    queue[++tail] = start; seen[start] = 1
    while (head <= tail) {
      current = queue[head++]
      m = split(includers[current], up, " ")
      for (j = 1; j <= m; j++) {
        h = up[j]
        if (h in seen) continue
        seen[h] = 1
        k = split(substr(lost[start], 2), names, SUBSEP)
        covered = 1
        for (q = 1; q <= k; q++) if (!((h, names[q]) in spelled)) covered = 0
        if (!covered) {
          print h
          queue[++tail] = h
        }
      }
    }
  }
}
