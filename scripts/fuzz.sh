#!/usr/bin/env bash
# Fuzzes one input parser for SECONDS seconds (default 60) in a build directory of its own
# (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer). Exits non-zero when the
# fuzzer finds a crash, a sanitizer report, a leak, a timeout or a broken invariant (for the
# settings file: a write-back that is not a fixed point); the input that shows it is left in
# the artifacts folder.
#
#   scripts/fuzz.sh settings|layout [SECONDS]
#   VORREL_FUZZ_BUILD_DIR=/path scripts/fuzz.sh settings 600
set -euo pipefail

target="${1:-}"
seconds="${2:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
case "$target" in
  settings)
    fuzzer=tests/rtl/settings/ini_file_fuzz
    inputs=("$root/tests/rtl/settings/fuzz_seeds" "$root/tests/rtl/settings/fixtures") ;;
  layout)
    fuzzer=tests/rtl/components/rtl_components_fuzz
    inputs=("$root/tests/rtl/components/fuzz_seeds") ;;
  *)
    echo "usage: $0 settings|layout [SECONDS]" >&2
    exit 2 ;;
esac
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: $0 settings|layout [SECONDS]" >&2
  exit 2
fi

source "$root/scripts/lib.sh"
bash "$root/scripts/install-deps.sh"
use_llvm_symbolizer

build="${VORREL_FUZZ_BUILD_DIR:-$root/build-fuzz}"
corpus="$build/fuzz/$target/corpus"
artifacts="$build/fuzz/$target/artifacts"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORREL_FUZZ=ON -DVORREL_SANITIZE=ON >/dev/null
cmake --build "$build" --target "$(basename "$fuzzer")"

mkdir -p "$corpus" "$artifacts"
# The first folder collects what the fuzzer finds new; the committed seeds are only read.
"$build/$fuzzer" \
  -max_total_time="$seconds" \
  -timeout=10 \
  -rss_limit_mb=2048 \
  -print_final_stats=1 \
  -artifact_prefix="$artifacts/" \
  "$corpus" "${inputs[@]}"
