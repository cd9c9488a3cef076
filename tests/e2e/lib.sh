# Shared steps of the end-to-end tests: a private copy of the program (its settings file
# lies beside it), starting it with its output captured, finding its window, and checks.
# Sourced by the tests; expects DISPLAY to point at a server with a window manager.

set -euo pipefail

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# install_program SOURCE NAME: copies the program into a fresh directory as NAME.
install_program() {
  work_dir="$(mktemp -d "${TMPDIR:-/tmp}/vorrel-e2e.XXXXXX")"
  trap 'kill "${program_pid:-}" 2>/dev/null || true; rm -rf "$work_dir"' EXIT
  program="$work_dir/$2"
  cp "$1" "$program"
}

# start_program: runs it in its directory, standard output and error to files.
start_program() {
  (cd "$work_dir" && exec "$program" >"$work_dir/stdout" 2>"$work_dir/stderr") &
  program_pid=$!
}

# wait_for_window: sets $window to the program's visible window.
wait_for_window() {
  window="$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" | head -n 1)" ||
    fail "no window appeared; stderr: $(cat "$work_dir/stderr")"
  [ -n "$window" ] || fail "no window id"
  # The window manager frames it and sets the frame extents once it manages it.
  for _ in $(seq 200); do
    xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && return 0
    sleep 0.1
  done
  fail "the window manager never framed the window"
}

# wait_for_exit: waits up to 20 s for the program and sets $status.
wait_for_exit() {
  timeout 20 tail --pid="$program_pid" -s 0.1 -f /dev/null || fail "the program did not end"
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
