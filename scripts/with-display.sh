#!/usr/bin/env bash
# Runs a command with a usable X display and returns its exit status.
#
# When $DISPLAY already answers, the command simply runs there. Otherwise a private Xvfb is
# started on a free display number, openbox takes the window-manager role on it (so windows
# get a real frame), the command runs with DISPLAY pointing there, and both servers are torn
# down afterwards, whatever happens to the command. The command then finds openbox's process
# id in WITH_DISPLAY_WM_PID.
#
# Usage: scripts/with-display.sh CMD [ARGS...]
set -euo pipefail
source "$(dirname "$0")/lib.sh"

# Both servers start within a second; a loaded machine may take many times that.
readonly start_timeout_s=60
# How long the servers may take to end once asked, before they are killed.
readonly stop_grace_s=5
readonly screen_geometry="${WITH_DISPLAY_SCREEN:-1920x1080x24}"

if [ $# -eq 0 ]; then
  echo "usage: $0 CMD [ARGS...]" >&2
  exit 2
fi

display_answers() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1
}

if display_answers; then
  exec "$@"
fi

for tool in Xvfb openbox xprop xdpyinfo; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "with-display: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

work_dir="$(mktemp -d "${TMPDIR:-/tmp}/with-display.XXXXXX")"
xvfb_pid=""
openbox_pid=""

cleanup() {
  # A test may have paused the window manager; end_processes wakes it.
  end_processes "$stop_grace_s" openbox "$openbox_pid" Xvfb "$xvfb_pid"
  rm -rf "$work_dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb picks a free display number itself and writes it to the -displayfd descriptor once
# it accepts connections; the fifo turns that into a bounded, event-driven wait.
mkfifo "$work_dir/displayfd"
Xvfb -displayfd 3 -screen 0 "$screen_geometry" -nolisten tcp -noreset \
  3>"$work_dir/displayfd" >"$work_dir/xvfb.log" 2>&1 &
xvfb_pid=$!

display_number=""
if ! read -r -t "$start_timeout_s" display_number <"$work_dir/displayfd" || [ -z "$display_number" ]; then
  echo "with-display: Xvfb did not start:" >&2
  cat "$work_dir/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$display_number"

# openbox runs its --startup command once it has started and serves clients; the command
# writes to a fifo, which turns that moment into a bounded, event-driven wait. (The root
# window's _NET_SUPPORTING_WM_CHECK appears earlier, while openbox still drops some requests.)
# Both ends open the fifo read-write, so neither can block on a missing other end.
# Its cache (a log it keeps) goes into the private folder, not the user's home.
mkfifo "$work_dir/wm_started"
WITH_DISPLAY_STARTED_FIFO="$work_dir/wm_started" XDG_CACHE_HOME="$work_dir/cache" \
  openbox --sm-disable --startup 'sh -c "echo started 1<>\"$WITH_DISPLAY_STARTED_FIFO\""' \
  >"$work_dir/openbox.log" 2>&1 &
openbox_pid=$!

exec 4<>"$work_dir/wm_started"
started=""
read -r -t "$start_timeout_s" started <&4 || true
exec 4<&-

if [ "$started" != started ] || ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #'; then
  echo "with-display: openbox did not take the window-manager role:" >&2
  cat "$work_dir/openbox.log" >&2
  exit 1
fi
# The window manager is ours: tests may pause it to play a slow one.
export WITH_DISPLAY_WM_PID="$openbox_pid"

status=0
"$@" || status=$?
exit "$status"
