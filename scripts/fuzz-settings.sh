#!/usr/bin/env bash
# Fuzzes the settings-file load and write-back for SECONDS seconds (default 60) in a build
# directory of its own (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer).
# Exits non-zero when the fuzzer finds a crash, a sanitizer report, a leak, a timeout or a
# write-back that is not a fixed point; the input that shows it is left in the artifacts folder.
#
#   scripts/fuzz-settings.sh [SECONDS]
#   VORREL_FUZZ_BUILD_DIR=/path scripts/fuzz-settings.sh 600
set -euo pipefail

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: $0 [SECONDS]" >&2
  exit 2
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VORREL_FUZZ_BUILD_DIR:-$root/build-fuzz-settings}"
seeds="$root/tests/rtl/settings/fuzz_seeds"
fixtures="$root/tests/rtl/settings/fixtures"
corpus="$build/fuzz/ini_file/corpus"
artifacts="$build/fuzz/ini_file/artifacts"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORREL_FUZZ=ON -DVORREL_SANITIZE=ON >/dev/null
cmake --build "$build" --target ini_file_fuzz

mkdir -p "$corpus" "$artifacts"
# The first folder collects what the fuzzer finds new; seeds and fixtures are only read.
# Several jobs would not make CI's short run more useful than one, so it runs as one process.
"$build/tests/rtl/settings/ini_file_fuzz" \
  -max_total_time="$seconds" \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -print_final_stats=1 \
  -artifact_prefix="$artifacts/" \
  "$corpus" "$seeds" "$fixtures"
