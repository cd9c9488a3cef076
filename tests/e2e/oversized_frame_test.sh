#!/usr/bin/env bash
# Sizes in the settings file far beyond the desktop: the window opens no larger than the
# screen, the program holds no more memory than a window of that size needs, and the close
# saves the frame that was on the screen.
# Usage: oversized_frame_test.sh PROGRAM CASE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/geometry_lib.sh"

# A 1920 by 1080 window needs 8 MB of pixels; the program without its window takes about 30 MB.
readonly max_resident_kb=$((200 * 1024))

install_program "$1" Vorrel
case "$2" in
  huge-width-and-height)
    printf '[Form]\nW=2147483647\nH=2147483647\n' >"$(settings_file)"
    shown="0 0 1920 1080"
    ;;
  huge-width)
    printf '[Form]\nX=100\nY=50\nW=2147483647\n' >"$(settings_file)"
    shown="100 50 1920 160"
    ;;
  *) fail "unknown case: $2" ;;
esac
read -r screen_width screen_height < <(xdpyinfo | awk '/dimensions:/ {sub("x", " ", $2); print $2}')
expect_equal "the screen this test expects" "1920 1080" "$screen_width $screen_height"

start_program
wait_for_window
expect_frame "bounded by the screen" "$shown"
frame="$(wait_for_steady_frame)"
resident_kb="$(awk '/^VmRSS:/ {print $2}' "/proc/$program_pid/status")"
echo "resident memory: $resident_kb kB"
[ "$resident_kb" -lt "$max_resident_kb" ] || fail "resident memory $resident_kb kB"
close_window
read -r x y w h <<<"$frame"
expected="$work_dir/expected"
case "$2" in
  huge-width-and-height) printf '\xef\xbb\xbf[Form]\nW=%d\nH=%d\nX=%d\nY=%d\n\n' "$w" "$h" "$x" "$y" ;;
  huge-width) printf '\xef\xbb\xbf[Form]\nX=%d\nY=%d\nW=%d\nH=%d\n\n' "$x" "$y" "$w" "$h" ;;
esac >"$expected"
expect_file "the frame that was on the screen" "$expected"
echo "PASS: oversized frame, $2"
