#!/usr/bin/env bash
# Builds Vorrel and starts it. On a desktop it simply opens the clock. Without a display
# (a server, CI) it shows the clock on a virtual display with a window manager for a few
# seconds, saves a screenshot, closes the clock and says where the screenshot is.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/lib.sh

# A first run installs packages first, which takes minutes: install-deps says so and how far
# it has come.
bash scripts/install-deps.sh
echo "Building Vorrel (log: $(log_path build))"
bash scripts/build.sh build
program="$PWD/build/src/Vorrel"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "Starting the clock on display $DISPLAY; close its window to end it"
  exec "$program"
fi

echo "No display answers: showing the clock on a virtual one for a few seconds"
screenshot="$PWD/out/vorrel-screenshot.png"
mkdir -p "$(dirname "$screenshot")"
export program screenshot
scripts/with-display.sh bash -c '
  set -euo pipefail
  # Qt wants a runtime folder; a session-less machine has none, and Qt would leave its own
  # in /tmp.
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d "${TMPDIR:-/tmp}/vorrel-runtime.XXXXXX")"
    export XDG_RUNTIME_DIR
    trap "rm -rf \"\$XDG_RUNTIME_DIR\"" EXIT
  fi
  "$program" &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1)
  sleep 2   # let it draw a few refreshes before the picture is taken
  import -window root "$screenshot"
  wmctrl -i -c "$window"
  wait "$pid"
'
echo "Vorrel ran on a virtual display; screenshot: $screenshot"
