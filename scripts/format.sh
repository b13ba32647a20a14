#!/usr/bin/env bash
# Formats C++ sources in place with .clang-format: the files given, or every tracked .h and .cpp file.
set -euo pipefail
command -v clang-format >/dev/null || { echo "format: clang-format is not installed" >&2; exit 2; }

if [ $# -gt 0 ]; then
    files=("$@")
else
    cd "$(dirname "$0")/.."
    mapfile -t files < <(git ls-files '*.h' '*.cpp')
fi
for file in "${files[@]}"; do
    case $file in *.h|*.cpp) [ -f "$file" ] && clang-format --style=file -i "$file" ;; esac
done
