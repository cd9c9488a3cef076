#!/usr/bin/env bash
# Installs what is missing and builds Vorrel and its tests.
# Usage: scripts/build.sh [BUILD_DIR] [extra CMake arguments...]   (default BUILD_DIR: build)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${1:-build}"
shift || true

bash scripts/install-deps.sh
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORREL_WERROR=ON "$@" >/dev/null
cmake --build "$build_dir"
