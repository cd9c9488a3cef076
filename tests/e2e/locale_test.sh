#!/usr/bin/env bash
# The separator between the digits is the one of the user's locale, as the rest of the desktop
# writes its short times, whether or not the C library has that locale: the real program under
# LANG, its digits read back from a screenshot.
# Usage: locale_test.sh PROGRAM LOCALE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen.sh"

case "$2" in
  da_DK.UTF-8) expected='^01\.04\.(0[5-9]|[1-5][0-9])$' ;;  # HH.mm, where the C library has %T
  ja_JP.UTF-8) expected='^01:04:(0[5-9]|[1-5][0-9])$' ;;    # H:mm, where it has %H時%M分%S秒
  *) fail "unknown locale: $2" ;;
esac
install_program "$1" Vorrel

# The wall clock starts at 13:04:05 UTC and runs on; the locale is the program's only, the
# test's own tools keep the C locale.
(cd "$work_dir" && exec env -u LC_ALL -u LC_TIME LANG="$2" TZ=UTC LD_PRELOAD="$libfaketime" \
  FAKETIME="@2026-12-12 13:04:05" FAKETIME_DONT_FAKE_MONOTONIC=1 \
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  "$program" >"$work_dir/stdout" 2>"$work_dir/stderr") &
program_pid=$!
wait_for_window
resize_client 600 160

shoot clock
digits="$(read_text "$work_dir/clock.digits.png" 0123456789:.)"
[[ "$digits" =~ $expected ]] || fail "under $2 the clock reads [$digits]"
expect_equal "marker under $2" PM "$(read_text "$work_dir/clock.marker.png" AMP)"

wmctrl -i -c "$window"
wait_for_exit
expect_equal "exit status" 0 "$status"
expect_empty_output
echo "PASS: under $2 the clock reads $digits"
