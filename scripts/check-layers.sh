#!/usr/bin/env bash
# Checks that no #include runs up a layer: engine < platform < game < content < app, with server/ beside
# content (it may include engine, platform and game; only app may include it). Inside the engine, a module
# includes only itself and the modules below it in the table. Prints the offending lines and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

# The engine's stack, bottom first. A new engine folder must be given its place here (and in docs/engine.md).
ENGINE_STACK="
math
core
data
app
world
routine
net
scene
input
physics
audio
particles
graphics
animation
render
ui
template
"

dirs=()
for d in engine platform game content server app; do [ -d "$d" ] && dirs+=("$d"); done

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${dirs[@]}" |
awk -v stack="$ENGINE_STACK" '
BEGIN {
    n = split(stack, mods, "\n"); rank = 0
    for (i = 1; i <= n; ++i) if (mods[i] != "") engineRank[mods[i]] = ++rank
    # Which top-level folders each layer may include.
    allowed["engine"]   = " engine "
    allowed["platform"] = " engine platform "
    allowed["game"]     = " engine platform game "
    allowed["content"]  = " engine platform game content "
    allowed["server"]   = " engine platform game server "
    allowed["app"]      = " engine platform game content server app "
    bad = 0
}
{
    # file:line:text
    file = $0; sub(/:.*/, "", file)
    rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
    text = substr(rest, length(line) + 2)
    inc = text; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
    split(file, fp, "/"); split(inc, ip, "/")
    from = fp[1]; to = ip[1]
    if (!(to in allowed)) next  # a system or third-party header, or a path outside the layers
    if (index(allowed[from], " " to " ") == 0) {
        printf "%s:%s: %s layer includes %s: %s\n", file, line, from, to, text; bad = 1; next
    }
    if (from == "engine" && to == "engine") {
        fm = fp[2]; tm = ip[2]
        if (!(fm in engineRank)) { printf "%s:%s: engine/%s is not in the stack table\n", file, line, fm; bad = 1; next }
        if (!(tm in engineRank)) { printf "%s:%s: engine/%s is not in the stack table: %s\n", file, line, tm, text; bad = 1; next }
        if (engineRank[tm] > engineRank[fm]) {
            printf "%s:%s: engine/%s includes engine/%s, above it: %s\n", file, line, fm, tm, text; bad = 1
        }
    }
}
END { exit bad }
' || { echo "check-layers: includes run up the layers (see above)" >&2; exit 1; }
echo "check-layers: ok"
