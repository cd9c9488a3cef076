#!/usr/bin/env bash
# A leap second in a time zone that counts them: the clock shows 11:59:59 PM for the extra
# second, runs on into the new day, and never ends over it.
# Usage: leap_second_test.sh PROGRAM
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen.sh"

[ -f /usr/share/zoneinfo/right/UTC ] || fail "the right/UTC time zone is missing (tzdata)"
install_program "$1" Vorrel

# 2016-12-31 ended with a leap second, 23:59:60 in right/UTC, 12 s after the start.
started_at=$(date +%s)
start_program_at right/UTC "2016-12-31 23:59:48"
wait_for_window
resize_client 600 160

# Pictures until well into the new day; read back afterwards, as reading is slow.
shots=0
while (($(date +%s) < started_at + 16)); do
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended at the leap second: $(cat "$work_dir/stderr")"
  shots=$((shots + 1))
  shoot "leap$shots"
  sleep 0.3
done
kill -0 "$program_pid" 2>/dev/null || fail "the program ended at the leap second: $(cat "$work_dir/stderr")"
seen=()
for shot in $(seq "$shots"); do
  seen+=("$(read_text "$work_dir/leap$shot.digits.png" 0123456789:)")
done
printf '%s\n' "${seen[@]}" | grep -q '^11:59:5[0-9]$' || fail "never showed the old day's last seconds: ${seen[*]}"
[[ "${seen[-1]}" == 12:00:0* ]] || fail "did not reach the new day: ${seen[*]}"
expect_equal "marker in the new day" AM "$(read_text "$work_dir/leap$shots.marker.png" AMP)"
if printf '%s\n' "${seen[@]}" | grep -q ':60'; then fail "showed a second 60: ${seen[*]}"; fi

wmctrl -i -c "$window"
wait_for_exit
expect_equal "exit status" 0 "$status"
expect_empty_output
echo "PASS: across the leap second: ${seen[*]}"
