#!/usr/bin/env bash
# Sets up, builds and runs every test of every layer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
ctest --preset default "$@"
