# Shared steps of the end-to-end tests: a private copy of the program (its settings file
# lies beside it), starting it with its output captured, finding its window, and checks.
# Sourced by the tests; expects DISPLAY to point at a server with a window manager.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

# How long a step may take before it counts as never happening: many times what it takes with
# a sanitized build on a machine with more busy processes than cores. A step that works ends
# as soon as it is done; only a failure waits this long.
readonly patience_s=60

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Ended from outside, the test still stops what it started and removes its folder.
trap 'exit 143' TERM
trap 'exit 130' INT

# wait_until WHAT COMMAND [ARGS...]: runs COMMAND every tenth of a second until it succeeds;
# fails with "WHAT" when it has not succeeded within the patience.
wait_until() {
  local what="$1" deadline=$((SECONDS + patience_s))
  shift
  until "$@"; do
    ((SECONDS < deadline)) || fail "$what (waited $patience_s s)"
    sleep 0.1
  done
}

# install_program SOURCE NAME: copies the program into a fresh directory as NAME. The program
# gets a runtime folder there: without XDG_RUNTIME_DIR, Qt makes one in /tmp and leaves it.
install_program() {
  work_dir="$(mktemp -d "${TMPDIR:-/tmp}/vorrel-e2e.XXXXXX")"
  trap 'stop_program; rm -rf "$work_dir"' EXIT
  program="$work_dir/$2"
  cp "$1" "$program"
  mkdir -m 700 "$work_dir/runtime"
  export XDG_RUNTIME_DIR="$work_dir/runtime"
}

# stop_program: ends the program if it still runs (a test that failed).
stop_program() {
  [ -n "${program_pid:-}" ] || return 0
  end_processes 5 "the program" "$program_pid"
  program_pid=""
}

# start_program: runs it in its directory, standard output and error to files.
start_program() {
  (cd "$work_dir" && exec "$program" >"$work_dir/stdout" 2>"$work_dir/stderr") &
  program_pid=$!
}

# start_unprivileged: runs the program as an unprivileged user (root ignores file permissions);
# its folder must let that user in. The user gets a font cache and a runtime folder of its own:
# Fontconfig writes a cache for a font folder whose cache is missing or stale, and says so on
# standard error when it has nowhere to write (the system's cache and the home are root's),
# and Qt takes a runtime folder only when it is the user's own.
start_unprivileged() {
  local home="$work_dir/unprivileged"
  mkdir -p "$home"
  mkdir -m 700 "$home/cache" "$home/runtime"
  chown -R 65534:65534 "$home"
  (cd "$work_dir" && exec env XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
    setpriv --reuid=65534 --regid=65534 --clear-groups "$program" >"$work_dir/stdout" 2>"$work_dir/stderr") &
  program_pid=$!
}

# program_window_shown: sets $window to the program's visible window, if it shows one; fails
# the test when the program has ended.
program_window_shown() {
  window="$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)" || true
  [ -n "$window" ] && return 0
  kill -0 "$program_pid" 2>/dev/null ||
    fail "the program ended without showing a window; stderr: $(cat "$work_dir/stderr")"
  return 1
}

framed() {
  xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='
}

# wait_for_window: sets $window to the program's visible window, once the window manager has
# framed it (it sets the frame extents once it manages the window).
wait_for_window() {
  local deadline=$((SECONDS + patience_s))
  until program_window_shown; do
    ((SECONDS < deadline)) || fail "no window appeared within $patience_s s; stderr: $(cat "$work_dir/stderr")"
    sleep 0.1
  done
  wait_until "the window manager never framed the window" framed
}

# message_box_shown: sets $dialog to the program's visible dialog window (its message box), if
# it shows one; fails the test when the program has ended.
message_box_shown() {
  local shown
  for shown in $(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null); do
    if xprop -id "$shown" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG; then
      dialog="$shown"
      return 0
    fi
  done
  kill -0 "$program_pid" 2>/dev/null ||
    fail "the program ended without showing a message box; stderr: $(cat "$work_dir/stderr")"
  return 1
}

wait_for_message_box() {
  wait_until "no message box appeared" message_box_shown
}

# wait_for_exit: waits for the program to end and sets $status.
wait_for_exit() {
  timeout "$patience_s" tail --pid="$program_pid" -s 0.1 -f /dev/null >/dev/null 2>&1 ||
    fail "the program did not end within $patience_s s"
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
}

expect_equal() {  # expect_equal WHAT EXPECTED ACTUAL
  [ "$2" = "$3" ] || fail "$1: expected [$2], got [$3]"
}

expect_empty_output() {
  [ ! -s "$work_dir/stdout" ] || fail "standard output is not empty: $(cat "$work_dir/stdout")"
  [ ! -s "$work_dir/stderr" ] || fail "standard error is not empty: $(cat "$work_dir/stderr")"
}

# expect_report CLASS MESSAGE_LINE: standard error holds exactly the unhandled-exception report
# (two CRLF-ended lines) for an exception of CLASS raised in the program, and nothing else.
expect_report() {
  local report first rest pattern
  report="$(cat "$work_dir/stderr"; echo x)"
  report="${report%x}"
  first="${report%%$'\r\n'*}"
  rest="${report#*$'\r\n'}"
  pattern="^$1 がモジュール $(basename "$program") の [0-9A-F]{8} で発生しました。\$"
  [[ "$first" != "$report" && "$first" =~ $pattern ]] ||
    fail "unexpected report: $(od -c "$work_dir/stderr" | head -20)"
  expect_equal "the report's second line and its end" "$2"$'\r\n' "$rest"
}

# client_size WINDOW: "WIDTHxHEIGHT" of the window's client area.
client_size() {
  xwininfo -id "$1" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}'
}

# window_title WINDOW: the title's UTF-8 bytes as they are. xprop prints text in the caller's
# locale (octal escapes under POSIX), so read the property as a list of byte values instead.
window_title() {
  local byte
  for byte in $(xprop -id "$1" -notype -f _NET_WM_NAME 8c _NET_WM_NAME |
                sed -n 's/^_NET_WM_NAME = //p' | tr ',' ' '); do
    printf "\\$(printf '%03o' "$byte")"
  done
}
