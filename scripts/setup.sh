#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
# Safe to run again: with everything present it only runs an incremental build.
#   scripts/setup.sh          the preset $DRENN_PRESET (default: "default")
#   scripts/setup.sh --fuzz   also clang, libFuzzer and python3, then builds the fuzz targets (preset "fuzz")
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev zlib1g-dev libssl-dev clang-format libcpp-httplib-dev
          libsqlite3-dev)
preset=${DRENN_PRESET:-default}
target=()
if [ "${1:-}" = --fuzz ]; then
    packages+=(clang libclang-rt-14-dev python3)
    preset=fuzz
    target=(--target drenn_fuzz)
elif [ $# -gt 0 ]; then
    echo "setup: unknown option $1 (only --fuzz)" >&2
    exit 2
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then
        apt_get=(apt-get)
    elif command -v sudo >/dev/null 2>&1; then
        apt_get=(sudo apt-get)
    else
        echo "setup: cannot install packages: run as root or install them yourself: ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    if ! "${apt_get[@]}" install -y -qq "${missing[@]}" >/dev/null 2>&1; then
        "${apt_get[@]}" update -qq
        "${apt_get[@]}" install -y -qq "${missing[@]}" || {
            echo "setup: could not install: ${missing[*]}" >&2
            exit 1
        }
    fi
fi

if [ ! -f "build/CMakeCache.txt" ] || [ "$preset" != default ]; then
    cmake --preset "$preset" >/dev/null
fi
cmake --build --preset "$preset" "${target[@]}" ${DRENN_JOBS:+-j "$DRENN_JOBS"}
