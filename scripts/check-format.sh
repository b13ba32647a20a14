#!/usr/bin/env bash
# Checks C++ sources against .clang-format without changing them: the files given, or every tracked .h and
# .cpp file. Exits non-zero and names the files that would change.
set -euo pipefail
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 2; }

if [ $# -gt 0 ]; then
    files=("$@")
else
    cd "$(dirname "$0")/.."
    mapfile -t files < <(git ls-files '*.h' '*.cpp')
fi
bad=()
for file in "${files[@]}"; do
    case $file in *.h|*.cpp) ;; *) continue ;; esac
    [ -f "$file" ] || continue
    clang-format --style=file --dry-run -Werror "$file" >/dev/null 2>&1 || bad+=("$file")
done
if [ ${#bad[@]} -gt 0 ]; then
    echo "check-format: not formatted (run scripts/format.sh on them):" >&2
    printf '  %s\n' "${bad[@]}" >&2
    exit 1
fi
