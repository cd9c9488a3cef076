#!/usr/bin/env bash
# The X server goes away while the clock runs: the two-line report naming the display on
# standard error, status 1, and the settings file as the start left it. The test starts an X
# server of its own, since it ends it.
# Usage: lost_display_test.sh PROGRAM
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/geometry_lib.sh"

install_program "$1" Vorrel
xvfb_pid=""
stop_xvfb() {
  [ -n "$xvfb_pid" ] || return 0
  end_processes 5 Xvfb "$xvfb_pid"
  xvfb_pid=""
}
trap 'stop_program; stop_xvfb; rm -rf "$work_dir"' EXIT

# Xvfb picks a free display number itself and writes it once it accepts connections. Without
# -noreset it starts anew whenever its last client leaves, refusing connections meanwhile: the
# test's own short looks at it would race with the program's start.
mkfifo "$work_dir/displayfd"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work_dir/displayfd" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t "$patience_s" display_number <"$work_dir/displayfd" || fail "Xvfb did not start"
export DISPLAY=":$display_number"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE

printf '[Form]\r\nX=10\r\nY=20\r\nW=300\r\nH=200\r\n' >"$(settings_file)"
start_program
# No window manager here: the window shows without a frame.
wait_until "no window appeared" program_window_shown
# The start has written the file back before the window was shown.
cp "$(settings_file)" "$work_dir/after-start"
expect_empty_output

stop_xvfb
wait_for_exit
expect_equal "exit status" 1 "$status"
[ ! -s "$work_dir/stdout" ] || fail "standard output is not empty: $(cat "$work_dir/stdout")"
expect_report EDisplayError "ディスプレイ $DISPLAY との接続が切れました."
expect_file "after the display went" "$work_dir/after-start"
echo "PASS: lost display"
