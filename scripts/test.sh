#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, stage by stage: the build,
# the unit and end-to-end tests, the same built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then short fuzzing runs of the settings-file loader and the
# stored-layout reader (60 and 30 seconds, or VORREL_FUZZ_SECONDS each). Tool output goes to
# log files under build/logs; a failing stage shows what failed and names its log, and the
# later stages still run. The last line counts the tests and fuzzing runs of every stage:
# "N passed, N failed". Exits non-zero when anything failed.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
use_llvm_symbolizer

jobs="$(nproc)"
settings_fuzz_seconds="${VORREL_FUZZ_SECONDS:-60}"
layout_fuzz_seconds="${VORREL_FUZZ_SECONDS:-30}"
stage_count=6
stage_number=0
passed=0
failed=0
failed_stages=()

# stage TITLE: announces the next stage and starts its clock.
stage() {
  stage_number=$((stage_number + 1))
  stage_title="$1"
  stage_started=$SECONDS
  echo "[$stage_number/$stage_count] $stage_title"
}

elapsed() {
  echo "$((SECONDS - stage_started)) s"
}

# stage_failed LOG: counts a stage that failed without counting tests of its own (a build).
stage_failed() {
  failed=$((failed + 1))
  failed_stages+=("$stage_title (log: $1)")
}

# build_stage BUILD_DIR [CMAKE ARGS...]: sets built to yes or no.
build_stage() {
  local log
  log="$(log_path "$(basename "$1")")"
  if bash scripts/build.sh "$@" 2>&1; then
    built=yes
    echo "    built in $(elapsed)"
  else
    built=no
    stage_failed "$log"
  fi
}

# test_output TEST_DIR NAME: what the test printed, from ctest's record of the last run.
test_output() {
  awk -v name="$2" '
    /^[0-9]+\/[0-9]+ Test: / { current = substr($0, index($0, "Test: ") + 6); next }
    current == name && /^Output:$/ { getline; printing = 1; next }
    printing && /^<end of output>$/ { exit }
    printing { print }
  ' "$1/Testing/Temporary/LastTest.log"
}

# test_stage BUILD_DIR LOG_NAME: after a successful build_stage, runs the build's tests with their output in the log; prints
# the counts, and the name and last output lines of every failed test.
test_stage() {
  local dir="$1" log summary total failures name not_run skipped
  log="$(log_path "$2")"
  if [ "$built" != yes ]; then
    echo "    not run: the build failed"
    return
  fi
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" >"$log" 2>&1 </dev/null
  summary="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)"
  if [ -z "$summary" ]; then
    echo "    ctest did not run the tests"
    show_log "$log"
    stage_failed "$log"
    return
  fi
  total="$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")"
  failures="$(sed -E 's/^[0-9]+% tests passed, ([0-9]+) .*/\1/' <<<"$summary")"
  # ctest counts a skipped test among the passed ones; here it counts as neither.
  not_run="$(sed -n '/^The following tests did not run:/,/^$/p' "$log" | sed -nE 's/^\s*[0-9]+ - (.*) \([^)]*\)$/\1/p')"
  skipped=0
  [ -z "$not_run" ] || skipped="$(wc -l <<<"$not_run")"
  passed=$((passed + total - failures - skipped))
  failed=$((failed + failures))
  echo "    $((total - failures - skipped)) passed, $failures failed in $(elapsed)"
  if [ "$skipped" -gt 0 ]; then
    echo "    $skipped not run:"
    sed 's/^/    | /' <<<"$not_run"
  fi
  if [ "$failures" -gt 0 ]; then
    failed_stages+=("$stage_title (log: $log)")
    sed -n '/^The following tests FAILED:/,$p' "$log" | sed -nE 's/^\s*[0-9]+ - (.*) \([^)]*\)$/\1/p' |
      while IFS= read -r name; do
        echo "    FAILED $name, its last lines:"
        test_output "$dir" "$name" | tail -n 20 | sed 's/^/    | /'
      done
  fi
}

# fuzz_stage TARGET SECONDS
fuzz_stage() {
  local log runs
  log="$(log_path "fuzz-$1")"
  if run_logged "$log" bash scripts/fuzz.sh "$1" "$2" 2>&1; then
    runs="$(sed -nE 's/^stat::number_of_executed_units: *([0-9]+).*/\1/p' "$log" | tail -n 1)"
    passed=$((passed + 1))
    echo "    passed: ${runs:-?} inputs tried, nothing found"
  else
    failed=$((failed + 1))
    failed_stages+=("$stage_title (log: $log)")
  fi
}

stage "build"
build_stage build
stage "tests"
test_stage build tests

stage "build with AddressSanitizer and UndefinedBehaviorSanitizer"
build_stage build-sanitize -DVORREL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
stage "tests with AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=detect_leaks=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1 \
  test_stage build-sanitize tests-sanitize

stage "fuzzing the settings-file loader for $settings_fuzz_seconds s"
fuzz_stage settings "$settings_fuzz_seconds"
stage "fuzzing the layout reader for $layout_fuzz_seconds s"
fuzz_stage layout "$layout_fuzz_seconds"

for failure in "${failed_stages[@]}"; do
  echo "failed: $failure"
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
