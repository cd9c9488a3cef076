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
