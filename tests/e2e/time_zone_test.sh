#!/usr/bin/env bash
# The system's time zone changes while the clock runs: the real program, in a private mount
# namespace where zone files are bind-mounted over /etc/localtime, its time read back from
# screenshots. Needs root (for the namespace); the machine's own /etc/localtime is untouched.
# Usage: time_zone_test.sh PROGRAM CASE
#   follows-the-system-zone  no TZ: the clock shows the zone that /etc/localtime holds now
#   tz-keeps-its-zone        TZ names a zone: a new /etc/localtime changes nothing
source "$(dirname "$0")/lib.sh"

if [ "${VORREL_TIME_ZONE_TEST_NAMESPACE:-}" != private ]; then
  [ "$(id -u)" -eq 0 ] || fail "a mount namespace needs root"
  [ -e /etc/localtime ] || fail "/etc/localtime is missing (tzdata sets it)"
  host_mounts="$(findmnt --noheadings /etc/localtime || true)"
  # The namespace's mounts are made private so that none reaches the machine's. Inside a
  # chroot whose root is no mount point (a build container, say) that cannot be asked for; the
  # root's own mount then decides, and the zone mounted over the chroot's /etc/localtime is
  # taken off again at the end either way, as the check below confirms.
  propagation=private
  mountpoint -q / || propagation=unchanged
  status=0
  VORREL_TIME_ZONE_TEST_NAMESPACE=private unshare --mount --propagation "$propagation" bash "$0" "$@" ||
    status=$?
  expect_equal "mounts at the machine's /etc/localtime after the test" "$host_mounts" \
    "$(findmnt --noheadings /etc/localtime || true)"
  exit "$status"
fi

source "$(dirname "$0")/screen.sh"
install_program "$1" Vorrel

# The zones are read from copies of their own: a bind mount over /etc/localtime lands on the
# file that it links to, which may be one of these zones in /usr/share/zoneinfo.
mkdir "$work_dir/zones"
for zone in Asia/Tokyo Asia/Kolkata America/New_York; do
  cp "/usr/share/zoneinfo/$zone" "$work_dir/zones/${zone//\//-}"
done
zone_file() {
  echo "$work_dir/zones/${1//\//-}"
}

# system_zone ZONE: /etc/localtime holds ZONE from now on; sets $changed_at to the second it
# took effect. One zone is mounted at a time: a mount on top of another would rest on the
# copy below it, which could then not be removed.
zone_mounted=no
trap 'stop_program
      [ "$zone_mounted" = no ] || umount /etc/localtime
      rm -rf "$work_dir"' EXIT
system_zone() {
  [ "$zone_mounted" = no ] || umount /etc/localtime
  mount --bind "$(zone_file "$1")" /etc/localtime
  zone_mounted=yes
  changed_at=$(date +%s)
  expect_equal "offset of date in the system zone" "$(TZ="$(zone_file "$1")" date +%z)" "$(env -u TZ date +%z)"
}

# start_clock [ZONE]: starts the program with TZ naming that zone, or with no TZ.
start_clock() {
  (cd "$work_dir" && exec env -u TZ ${1:+TZ="$(zone_file "$1")"} "$program" \
    >"$work_dir/stdout" 2>"$work_dir/stderr") &
  program_pid=$!
}

# read_clock NAME: a screenshot; sets $shown to the marker and the digits it shows and
# $moment to the second (since the epoch) whose time they show. The zones used here are whole
# minutes apart, so that second is the latest one up to the end of the screenshot whose
# seconds the digits show (a clock that draws late on a loaded machine shows an earlier one).
read_clock() {
  local ended digits seconds
  shoot "$1"
  ended=$(date +%s)
  digits="$(read_text "$work_dir/$1.digits.png" 0123456789:)"
  [[ "$digits" =~ ^[0-9]{2}:[0-9]{2}:([0-9]{2})$ ]] || fail "the clock reads [$digits]"
  seconds=$((10#${BASH_REMATCH[1]}))
  moment=$((ended - (ended % 60 - seconds + 60) % 60))
  shown="$(read_text "$work_dir/$1.marker.png" AMP)$digits"
}

# expect_zone_since SECOND ZONE: the clock shows, once it shows a time from after SECOND, the
# time of ZONE. A clock that stands still never does.
expect_zone_since() {
  local shot=0 deadline=$((SECONDS + patience_s))
  while :; do
    shot=$((shot + 1))
    read_clock "${2//\//-}.$shot"
    if ((moment > $1)); then
      expect_equal "the time in $2" "$(TZ="$(zone_file "$2")" date -d "@$moment" +%p%I:%M:%S)" "$shown"
      return 0
    fi
    ((SECONDS < deadline)) ||
      fail "the clock showed no time after $(date -u -d "@$1" +%T) UTC within $patience_s s; the last was $shown"
    sleep 0.3
  done
}

case "$2" in
  follows-the-system-zone)
    system_zone Asia/Tokyo
    start_clock
    wait_for_window
    resize_client 600 160
    expect_zone_since "$changed_at" Asia/Tokyo
    system_zone Asia/Kolkata
    expect_zone_since "$changed_at" Asia/Kolkata
    ;;
  tz-keeps-its-zone)
    system_zone Asia/Kolkata
    start_clock Asia/Tokyo
    wait_for_window
    resize_client 600 160
    expect_zone_since "$changed_at" Asia/Tokyo
    system_zone America/New_York
    expect_zone_since "$changed_at" Asia/Tokyo
    ;;
  *) fail "unknown case: $2" ;;
esac

wmctrl -i -c "$window"
wait_for_exit
expect_equal "exit status" 0 "$status"
expect_empty_output
echo "PASS: $2, the last reading $shown"
