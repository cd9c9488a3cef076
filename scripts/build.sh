#!/usr/bin/env bash
# Installs what is missing and builds Vorrel and its tests. CMake's and ninja's output goes to
# build/logs/BUILD_DIR.log and is shown only when the build fails.
# Usage: scripts/build.sh [BUILD_DIR] [extra CMake arguments...]   (default BUILD_DIR: build)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

build_dir="${1:-build}"
shift || true

bash scripts/install-deps.sh
log="$(log_path "$(basename "$build_dir")")"
build() {
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORREL_WERROR=ON "$@" &&
    cmake --build "$build_dir"
}
run_logged "$log" build "$@" >&2
