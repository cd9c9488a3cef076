#!/usr/bin/env bash
# The clock's window as a user meets it, and the three ways to end it.
# Usage: window_test.sh PROGRAM CLOSE_WITH   (CLOSE_WITH: close-button | ctrl-w | ctrl-q)
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/geometry_lib.sh"

install_program "$1" Vorrel
close_with="$2"

start_program
wait_for_window
expect_equal "title" "時計" "$(window_title "$window")"
# No settings file yet: the default bounds, an outer frame of 200 by 160.
expect_frame "default bounds" "0 0 200 160"

case "$close_with" in
  close-button) wmctrl -i -c "$window" ;;
  ctrl-w) xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+w ;;
  ctrl-q) xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+q ;;
  *) fail "unknown way to close: $close_with" ;;
esac
wait_for_exit
expect_equal "exit status" 0 "$status"
expect_empty_output
echo "PASS: window, closed with $close_with"
