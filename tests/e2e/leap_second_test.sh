#!/usr/bin/env bash
# A leap second in a time zone that counts them: the clock shows 11:59:59 PM for the extra
# second, runs on into the new day, and never ends over it.
# Usage: leap_second_test.sh PROGRAM
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/screen.sh"

[ -f /usr/share/zoneinfo/right/UTC ] || fail "the right/UTC time zone is missing (tzdata)"
install_program "$1" Vorrel

# 2016-12-31 ended with a leap second, 23:59:60 in right/UTC, 16 s after the start: room for a
# slow start and resize before the last seconds of the old day.
start_program_at right/UTC "2016-12-31 23:59:44"
wait_for_window
# The program's wall clock started before its window showed.
new_day_from=$((SECONDS + 16 + 1))
resize_client 600 160

expect_running() {
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended at the leap second: $(cat "$work_dir/stderr")"
}

# Screenshots, as often as they can be taken, until the wall clock has reached the new day and a
# screenshot shows it; read back afterwards, as reading is slow. Only the last is read as they
# are taken, once the new day has come: the clock may draw late on a loaded machine.
shots=0
last=""
deadline=$((SECONDS + patience_s))
while :; do
  expect_running
  shots=$((shots + 1))
  snap "leap$shots"
  if ((SECONDS >= new_day_from)); then
    split_shot "leap$shots"
    last="$(read_text "$work_dir/leap$shots.digits.png" 0123456789:)"
    [[ "$last" == 12:00:* ]] && break
    ((SECONDS < deadline)) || fail "the clock has not reached the new day; it shows [$last]"
  fi
  sleep 0.2
done
expect_running

# Each picture is read once, however many screenshots show it.
seen=()
declare -A read_before=()
for shot in $(seq "$shots"); do
  sum="$(md5sum <"$work_dir/leap$shot.ppm")"
  [ -z "${read_before[$sum]:-}" ] || continue
  read_before[$sum]=yes
  [ -e "$work_dir/leap$shot.digits.png" ] || split_shot "leap$shot"
  seen+=("$(read_text "$work_dir/leap$shot.digits.png" 0123456789:)")
done
printf '%s\n' "${seen[@]}" | grep -q '^11:59:5[0-9]$' || fail "never showed the old day's last seconds: ${seen[*]}"
[[ "${seen[-1]}" =~ ^12:00:[0-5][0-9]$ ]] || fail "did not reach the new day: ${seen[*]}"
expect_equal "marker in the new day" AM "$(read_text "$work_dir/leap$shots.marker.png" AMP)"
if printf '%s\n' "${seen[@]}" | grep -q ':60'; then fail "showed a second 60: ${seen[*]}"; fi

wmctrl -i -c "$window"
wait_for_exit
expect_equal "exit status" 0 "$status"
expect_empty_output
echo "PASS: across the leap second: ${seen[*]}"
