#!/usr/bin/env bash
# What the clock shows, read back from screenshots of the real window: the time of a fake
# wall clock with its marker in the corner, the seconds moving on, and digits and marker
# that grow with the window's height.
# Usage: display_test.sh PROGRAM
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen.sh"

install_program "$1" Vorrel

# The wall clock starts at 13:04:05 UTC and runs on.
start_program_at UTC "2026-12-12 13:04:05"
wait_for_window

# Wide enough for the digits to fit beside the marker; the height gives 80 and 40 points.
resize_client 600 160
first_at=$(date +%s%N)
shoot first
first_done=$(date +%s%N)
time_first="$(read_text "$work_dir/first.digits.png" 0123456789:)"
[[ "$time_first" =~ ^01:04:(0[5-9]|[1-5][0-9])$ ]] || fail "the time reads [$time_first], not 01:04:05 or a little later"
expect_equal "marker" PM "$(read_text "$work_dir/first.marker.png" AMP)"

sleep 2
later_at=$(date +%s%N)
shoot later
later_done=$(date +%s%N)
time_later="$(read_text "$work_dir/later.digits.png" 0123456789:)"
[[ "$time_later" =~ ^01:0[45]:[0-5][0-9]$ ]] || fail "the time later reads [$time_later]"
# The seconds move on with the time that passed between the pictures. Each picture is taken
# at some moment between the clock readings around it, however slowly the machine takes it,
# and shows a second at most one refresh old: so at least the time from the end of the first
# to the start of the second passed, and at most the time from the start of the first to the
# end of the second.
advanced=$(($(seconds_of "$time_later") - $(seconds_of "$time_first")))
((advanced < 0)) && advanced=$((advanced + 60))
least=$(((later_at - first_done) / 1000000000))
most=$(((later_done - first_at) / 1000000000))
((advanced >= least - 1 && advanced <= most + 2)) ||
  fail "the seconds went from $time_first to $time_later in $least to $most s"

# The marker's ink sits in the top-left corner; the digits are centred both ways.
read -r _ marker_h marker_x marker_y <<<"$(ink "$work_dir/later.marker.png")"
((marker_x <= 8 && marker_y <= 24)) || fail "the marker's ink starts at $marker_x,$marker_y"
read -r digits_w digits_h digits_x digits_y <<<"$(ink "$work_dir/later.digits.png")"
centre_x=$((80 + digits_x + digits_w / 2))
centre_y=$((digits_y + digits_h / 2))
((centre_x >= 294 && centre_x <= 306)) || fail "the digits are centred at x $centre_x, not 300"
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
