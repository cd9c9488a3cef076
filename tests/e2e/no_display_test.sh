#!/usr/bin/env bash
# A start that cannot reach any windowing system ends with the two-line report on standard
# error and status 1, never with an abort; nothing on standard output, no window.
# Usage: no_display_test.sh PROGRAM CASE
#   no-server          DISPLAY names a display with no X server behind it (X11 chosen)
#   no-display         neither DISPLAY nor WAYLAND_DISPLAY, no platform chosen
#   no-compositor      a Wayland session whose compositor and XWayland are both gone
#   unknown-platform   the user chose a platform that does not exist
source "$(dirname "$0")/lib.sh"

# A display number that nothing serves.
free_display() {
  local n
  for n in $(seq 77 199); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ] &&
       ! xdpyinfo -display ":$n" >/dev/null 2>&1; then
      echo ":$n"
      return 0
    fi
  done
  fail "no free display number"
}

unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM XDG_SESSION_TYPE
case "$2" in
  no-server)
    export DISPLAY="$(free_display)" QT_QPA_PLATFORM=xcb
    message="ディスプレイ $DISPLAY に接続できません." ;;
  no-display)
    message="ディスプレイが指定されていません (DISPLAY も WAYLAND_DISPLAY も空です)." ;;
  no-compositor)
    export DISPLAY="$(free_display)" WAYLAND_DISPLAY=vorrel-no-compositor XDG_SESSION_TYPE=wayland
    message="ウィンドウシステムに接続できません (WAYLAND_DISPLAY=$WAYLAND_DISPLAY, DISPLAY=$DISPLAY)." ;;
  unknown-platform)
    export QT_QPA_PLATFORM=vorrel-no-such-platform
    message="ウィンドウシステムに接続できません (QT_QPA_PLATFORM=$QT_QPA_PLATFORM)." ;;
  *) fail "unknown case: $2" ;;
esac

install_program "$1" Vorrel
start_program
wait_for_exit
expect_equal "exit status" 1 "$status"
[ ! -s "$work_dir/stdout" ] || fail "standard output is not empty: $(cat "$work_dir/stdout")"
expect_report EDisplayError "$message"
[ ! -e "$work_dir/Vorrel.ini" ] || fail "the settings file was touched before the windowing system started"
echo "PASS: $2"
