#!/usr/bin/env bash
# What the clock shows, read back from screenshots of the real window: the time of a fake
# wall clock with its marker in the corner, the seconds moving on, and digits and marker
# that grow with the window's height.
# Usage: display_test.sh PROGRAM
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen.sh"

install_program "$1" Vorrel

# The wall clock starts at 13:04:05 UTC as the program starts, and runs on: at a moment after
# the start was asked for and before the window showed.
asked_at=$(date +%s%N)
start_program_at UTC "2026-12-12 13:04:05"
wait_for_window
shown_at=$(date +%s%N)

# read_time NAME: a screenshot; sets $time_read to the time its digits show, $elapsed to the
# seconds after 01:04:05 that stand for, and $least to the seconds the wall clock had run at
# least when the screenshot was begun. The clock may lag (a loaded machine draws late) but it
# is never ahead of the wall clock.
read_time() {
  local begun ended most
  begun=$(date +%s%N)
  shoot "$1"
  ended=$(date +%s%N)
  time_read="$(read_text "$work_dir/$1.digits.png" 0123456789:)"
  [[ "$time_read" =~ ^01:([0-5][0-9]):([0-5][0-9])$ ]] || fail "the time reads [$time_read], not 01:MM:SS"
  elapsed=$(((10#${BASH_REMATCH[1]} - 4) * 60 + 10#${BASH_REMATCH[2]} - 5))
  least=$(((begun - shown_at) / 1000000000))
  most=$(((ended - asked_at) / 1000000000))
  ((elapsed >= 0 && elapsed <= most)) ||
    fail "the time reads [$time_read], where the wall clock showed 01:04:05 to $most s later"
}

# Wide enough for the digits to fit beside the marker; the height gives 80 and 40 points.
resize_client 600 160
read_time first
time_first="$time_read"
elapsed_first="$elapsed"
expect_equal "marker" PM "$(read_text "$work_dir/first.marker.png" AMP)"

# The seconds move on with the wall clock: a screenshot taken later shows a later second, at
# most one refresh (half a second) older than the wall clock's. A clock that draws late on a
# loaded machine catches up, so screenshots are taken until one is that recent.
sleep 2
deadline=$((SECONDS + patience_s))
until read_time later; ((elapsed > elapsed_first && elapsed >= least - 1)); do
  ((SECONDS < deadline)) ||
    fail "the time went from $time_first to $time_read, where the wall clock ran at least $least s"
done
time_later="$time_read"

# The marker's ink sits in the top-left corner; the digits are centred both ways.
read -r _ marker_h marker_x marker_y <<<"$(ink "$work_dir/later.marker.png")"
((marker_x <= 8 && marker_y <= 24)) || fail "the marker's ink starts at $marker_x,$marker_y"
read -r _ digits_h _ digits_y <<<"$(ink "$work_dir/later.digits.png")"
centre_x="$(digits_ink_centre later)"
centre_y=$((digits_y + digits_h / 2))
((centre_x >= 291 && centre_x <= 309)) || fail "the digits are centred at x $centre_x, not 300"
((centre_y >= 70 && centre_y <= 92)) || fail "the digits are centred at y $centre_y, not about 80"

# Twice the height: twice the glyphs, the marker still half the digits.
resize_client 1000 320
shoot tall
expect_equal "marker at the new size" PM "$(read_text "$work_dir/tall.marker.png" AMP)"
read -r _ tall_marker_h _ _ <<<"$(ink "$work_dir/tall.marker.png")"
read -r _ tall_digits_h _ _ <<<"$(ink "$work_dir/tall.digits.png")"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
within() { awk -v r="$1" -v lo="$2" -v hi="$3" 'BEGIN { exit !(r >= lo && r <= hi) }'; }
within "$(ratio "$tall_digits_h" "$digits_h")" 1.85 2.15 ||
  fail "digit height $digits_h at 160 but $tall_digits_h at 320"
within "$(ratio "$tall_marker_h" "$marker_h")" 1.8 2.2 ||
  fail "marker height $marker_h at 160 but $tall_marker_h at 320"
for pair in "$marker_h $digits_h" "$tall_marker_h $tall_digits_h"; do
  read -r m d <<<"$pair"
  within "$(ratio "$m" "$d")" 0.4 0.6 || fail "marker $m against digits $d high: not about half"
done

wmctrl -i -c "$window"
wait_for_exit
expect_equal "exit status" 0 "$status"
expect_empty_output
echo "PASS: display read back at $time_first and $time_later, glyphs scaled with the height"
