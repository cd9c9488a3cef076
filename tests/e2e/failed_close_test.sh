#!/usr/bin/env bash
# The close button when the settings cannot be saved: the window closes first, then the
# message box says why; once it is dismissed the program ends with status 1. Run as an
# unprivileged user (root ignores file permissions) in a directory it may not write to.
# Usage: failed_close_test.sh PROGRAM
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/geometry_lib.sh"

install_program "$1" Vorrel
chmod 755 "$work_dir" "$program"
start_unprivileged
wait_for_window
expect_frame "the default bounds" "0 0 200 160"

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

wmctrl -i -c "$window"
wait_for_message_box
! viewable "$window" || fail "the clock's window is still on the screen behind the message box"
kill -0 "$program_pid" || fail "the program ended before the message box was dismissed"
[ ! -e "$(settings_file)" ] || fail "a settings file appeared"
expect_empty_output

xdotool windowactivate --sync "$dialog" key --clearmodifiers Return
wait_for_exit
expect_equal "exit status" 1 "$status"
expect_empty_output
[ ! -e "$(settings_file)" ] || fail "a settings file appeared"
echo "PASS: failed close"
