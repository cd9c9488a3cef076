#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and end-to-end
# tests, then the same tests built with AddressSanitizer and UndefinedBehaviorSanitizer, then
# short fuzzing runs of the settings-file loader and the stored-layout reader.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"

echo "== build and test"
bash scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

echo "== build and test with AddressSanitizer and UndefinedBehaviorSanitizer"
bash scripts/build.sh build-sanitize -DVORREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== fuzz the settings-file loader and the layout reader"
bash scripts/fuzz.sh settings "${VORREL_FUZZ_SECONDS:-60}"
bash scripts/fuzz.sh layout "${VORREL_FUZZ_SECONDS:-30}"
