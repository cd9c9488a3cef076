# Shared by the scripts (sourced): where long tool output goes and how a failure shows it.
# Tool output (apt, cmake and ninja, ctest, the fuzzers) is kept in log files under
# build/logs and shown only when something fails: the log's last lines and its path.

vorrel_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
log_dir="${VORREL_LOG_DIR:-$vorrel_root/build/logs}"

# log_path NAME: the log file for NAME, its folder created.
log_path() {
  mkdir -p "$log_dir"
  echo "$log_dir/$1.log"
}

# show_log LOG: the end of the log, indented, then its path. A failed build shows from its
# first failed step on (ninja marks it "FAILED:"), where the first compiler error is.
show_log() {
  if grep -q '^FAILED: ' "$1"; then
    sed -n '/^FAILED: /,$p' "$1" | head -n 60
  else
    tail -n 40 "$1"
  fi | sed 's/^/    | /'
  echo "    full log: $1"
}

# run_logged LOG CMD [ARGS...]: runs CMD with its output in LOG (replaced); on failure shows
# the end of the log. Returns CMD's status.
run_logged() {
  local log="$1" status=0
  shift
  "$@" >"$log" 2>&1 </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "    failed with exit status $status"
    show_log "$log"
  fi
  return "$status"
}

# use_llvm_symbolizer: sanitizer and fuzzer reports name functions, files and lines instead
# of raw addresses (scripts/install-deps.sh installs the symbolizer).
use_llvm_symbolizer() {
  local symbolizer=/usr/lib/llvm-14/bin/llvm-symbolizer
  if [ -x "$symbolizer" ]; then
    export ASAN_SYMBOLIZER_PATH="$symbolizer"
    export PATH="$(dirname "$symbolizer"):$PATH"
  fi
}

# end_processes GRACE_S NAME PID [NAME PID...]: asks each process (a child of this shell; an
# empty PID is passed over) to end, waking a stopped one first, and kills those that have not
# ended GRACE_S seconds later, saying so: a process that misses or ignores the request cannot
# hold up a teardown.
end_processes() {
  local grace_s="$1" pid deadline
  local -A names=()
  shift
  while [ $# -gt 0 ]; do
    [ -z "$2" ] || names[$2]="$1"
    shift 2
  done
  deadline=$((SECONDS + grace_s))
  for pid in "${!names[@]}"; do
    kill -TERM "$pid" 2>/dev/null || true
    kill -CONT "$pid" 2>/dev/null || true
  done
  for pid in "${!names[@]}"; do
    # The shell reaps its children as they end, so an ended one no longer answers kill -0.
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do
      sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
      echo "${names[$pid]} did not end within $grace_s s of being asked to; killed it" >&2
      kill -KILL "$pid" 2>/dev/null || true
    fi
    wait "$pid" 2>/dev/null || true
  done
}
