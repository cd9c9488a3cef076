#!/usr/bin/env bash
# What a full repaint of a large Vorrel window costs (about 1920x1000), in CPU time of the
# program and of the X server: "expose", the whole window uncovered (xrefresh), which Qt answers
# from its backing store without painting, and "resize", a new height every time (1000 and
# 1001 in turn), painted whole. Prints figures; passes or fails nothing.
#
# BENCH_BASELINE=PATH measures another Vorrel executable (an earlier build, say) the same way.
# BENCH_REPAINTS (default 20) full repaints, one every 0.5 s, against as long a span without.
#
# Usage: bench/full_repaint.sh
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh build >/dev/null
work="$(mktemp -d "${TMPDIR:-/tmp}/vorrel-repaint.XXXXXX")"
trap 'rm -rf "$work"' EXIT
programs="vorrel"
mkdir "$work/vorrel" && cp build/src/Vorrel "$work/vorrel/Vorrel"
if [ -n "${BENCH_BASELINE:-}" ]; then
  mkdir "$work/baseline" && cp "$BENCH_BASELINE" "$work/baseline/Vorrel"
  programs+=" baseline"
fi
for name in $programs; do printf '[Form]\nX=0\nY=0\nW=1920\nH=1080\n' >"$work/$name/Vorrel.ini"; done

export BENCH_WORK="$work" BENCH_PROGRAMS="$programs" BENCH_REPAINTS="${BENCH_REPAINTS:-20}"
WITH_DISPLAY_SCREEN=2560x1600x24 scripts/with-display.sh bash -c '
  set -euo pipefail
  cd "$BENCH_WORK"
  export XDG_RUNTIME_DIR="$BENCH_WORK/runtime"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  # The X server that with-display started beside the window manager.
  server=$(pgrep -x Xvfb -P "$(ps -o ppid= -p "$WITH_DISPLAY_WM_PID" | tr -d " ")")
  cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk "{ ns += \$1 } END { printf \"%.0f\", ns }"; }
  span() {  # pid action -> "program_ns server_ns" over BENCH_REPAINTS half seconds
    local p0 s0
    p0=$(cpu_ns "$1") s0=$(cpu_ns "$server")
    for ((i = 0; i < BENCH_REPAINTS; i++)); do
      case "$2" in
        expose) xrefresh ;;
        resize) xdotool windowsize "$window" 1920 $((1000 + i % 2)) ;;
      esac
      sleep 0.5
    done
    echo $(($(cpu_ns "$1") - p0)) $(($(cpu_ns "$server") - s0))
  }
  for name in $BENCH_PROGRAMS; do
    "./$name/Vorrel" >/dev/null 2>&1 &
    pid=$!
    # Past the start, when the first texts are laid out and their glyphs rendered.
    sleep 10
    window=$(xdotool search --onlyvisible --pid "$pid" | head -n 1)
    read -r quiet_program quiet_server < <(span "$pid" none)
    for action in expose resize; do
      read -r busy_program busy_server < <(span "$pid" "$action")
      awk -v n="$name" -v a="$action" -v r="$BENCH_REPAINTS" -v qp="$quiet_program" -v qs="$quiet_server" \
          -v bp="$busy_program" -v bs="$busy_server" -v geometry="$(xdotool getwindowgeometry "$window" | sed -n "s/.*Geometry: //p")" \
          "BEGIN { printf \"%-9s %-7s window %-10s per full repaint: program %6.2f ms, X server %6.2f ms\\n\", n, a, geometry, (bp - qp) / r / 1e6, (bs - qs) / r / 1e6 }"
    done
    kill "$pid"; wait "$pid" || true
  done'
