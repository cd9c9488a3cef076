#!/usr/bin/env bash
# A leap second in a time zone that counts them: the clock shows 11:59:59 PM for the extra
# second, runs on into the new day, and never ends over it.
# Usage: leap_second_test.sh PROGRAM
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen.sh"

[ -f /usr/share/zoneinfo/right/UTC ] || fail "the right/UTC time zone is missing (tzdata)"
install_program "$1" Vorrel

# 2016-12-31 ended with a leap second, 23:59:60 in right/UTC.
start_program_at right/UTC "2016-12-31 23:59:57"
wait_for_window
resize_client 600 160

seen=()
for shot in $(seq 12); do
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended at the leap second: $(cat "$work_dir/stderr")"
  shoot "leap$shot"
  seen+=("$(read_text "$work_dir/leap$shot.marker.png" AMP) $(read_text "$work_dir/leap$shot.digits.png" 0123456789:)")
  [[ "${seen[-1]}" == "AM 12:00:0"* ]] && break
  sleep 0.4
done
printf '%s\n' "${seen[@]}" | grep -q '^PM 11:59:59$' || fail "never showed 11:59:59 PM: ${seen[*]}"
[[ "${seen[-1]}" == "AM 12:00:0"* ]] || fail "did not reach the new day: ${seen[*]}"
if printf '%s\n' "${seen[@]}" | grep -q ':60'; then fail "showed a second 60: ${seen[*]}"; fi

wmctrl -i -c "$window"
wait_for_exit
expect_equal "exit status" 0 "$status"
expect_empty_output
echo "PASS: across the leap second: ${seen[*]}"
