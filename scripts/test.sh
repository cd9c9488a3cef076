#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test, stage by stage: the build,
# the unit and end-to-end tests, the same built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then short fuzzing runs of the settings-file loader and the
# stored-layout reader (60 and 30 seconds, or VORREL_FUZZ_SECONDS each). Tool output goes to
# log files under build/logs; a failing stage shows what failed and names its log, and the
# later stages still run. The last line counts the tests and fuzzing runs of every stage:
# "N passed, N failed". Exits non-zero when anything failed. Packages that are missing and
# cannot be installed (no root) stop it at once, named once.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh

bash scripts/install-deps.sh || exit 1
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

# time_limit TESTS_JSON NAME: the test's time limit in whole seconds, from ctest's description of
# the tests; nothing when it has none.
time_limit() {
  awk -v name="$2" '
    /^      "name" : "/ { current = $0; sub(/^ *"name" : "/, "", current); sub(/",?$/, "", current); next }
    current == name && /"name" : "TIMEOUT"/ { getline; sub(/^ *"value" : /, ""); printf "%d\n", $0; exit }
  ' <<<"$1"
}

# test_stage BUILD_DIR LOG_NAME: after a successful build_stage, runs the build's tests with
# their output in the log; prints the counts, and the name and last output lines of every
# failed test, saying which ones ctest stopped at their time limit.
test_stage() {
  local dir="$1" log summary total failures name reason limit not_run skipped tests_json
  log="$(log_path "$2")"
  if [ "$built" != yes ]; then
    echo "    not run: the build failed"
    return
  fi
  # Asked first: asking ctest anything afterwards would replace its record of the run.
  tests_json="$(ctest --test-dir "$dir" --show-only=json-v1 2>/dev/null </dev/null)"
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
    sed -n '/^The following tests FAILED:/,$p' "$log" | sed -nE 's/^\s*[0-9]+ - (.*) \(([^)]*)\)$/\2\t\1/p' |
      while IFS=$'\t' read -r reason name; do
        if [ "$reason" = Timeout ]; then
          limit="$(time_limit "$tests_json" "$name")"
          echo "    FAILED $name: timed out, still running at its limit of ${limit:-?} s; its last lines:"
        else
          echo "    FAILED $name, its last lines:"
        fi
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
