#!/usr/bin/env bash
# Sets up, builds and runs the game; arguments go to the executable (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
exec build/app/drennvale "$@"
