#!/usr/bin/env bash
# What ticking costs: Vorrel against the smallest Qt Widgets label clock, `xclock -digital
# -update 1` and a plain xcb clock (the floor), side by side on one virtual display with
# openbox. Prints figures; passes or fails nothing.
#
#   instructions  per BENCH_TICK_SECONDS (default 60) of ticking, counted by callgrind from the
#                 moment the counters are zeroed, BENCH_SETTLE_SECONDS (default 15) after start
#   wake-ups      per second for each thread (voluntary context switches), over the same span
#                 of a run without valgrind, begun 5 s after start
#   CPU           ms on the CPU over that span, all threads (scheduler run time)
#   memory        resident set 5 s after start and BENCH_MEMORY_SECONDS (default 600) after
#
# BENCH_BASELINE=PATH adds another Vorrel executable (an earlier build, say) as "baseline".
# BENCH_MEMORY_SECONDS=70, say, for a quick look; the long run is the real figure.
#
# Usage: bench/ticking_cost.sh
set -euo pipefail
cd "$(dirname "$0")/.."

tick_seconds="${BENCH_TICK_SECONDS:-60}"
settle_seconds="${BENCH_SETTLE_SECONDS:-15}"
memory_seconds="${BENCH_MEMORY_SECONDS:-600}"
if [ "$memory_seconds" -lt $((5 + tick_seconds)) ]; then memory_seconds=$((5 + tick_seconds)); fi

bash scripts/build.sh build >/dev/null
work="$(mktemp -d "${TMPDIR:-/tmp}/vorrel-ticking.XXXXXX")"
trap 'rm -rf "$work"' EXIT

c++ -std=c++20 -O2 -Wall -Wextra -fPIC bench/minimal_qt_label.cpp -o "$work/minimal_qt_label" \
  $(pkg-config --cflags --libs Qt6Widgets)
c++ -std=c++20 -O2 -Wall -Wextra bench/xcb_floor_clock.cpp -o "$work/xcb_floor_clock" $(pkg-config --cflags --libs xcb)
# Each Vorrel in a folder of its own, for its settings file, and where the others do not cover it.
place_vorrel() {
  mkdir "$work/$1"
  cp "$2" "$work/$1/Vorrel"
  printf '[Form]\nX=%s\nY=0\nW=200\nH=160\n' "$3" >"$work/$1/Vorrel.ini"
}
place_vorrel vorrel build/src/Vorrel 0
programs="vorrel minimal_qt xclock xcb_floor"
if [ -n "${BENCH_BASELINE:-}" ]; then
  place_vorrel baseline "$BENCH_BASELINE" 880
  programs+=" baseline"
fi

export BENCH_WORK="$work" BENCH_PROGRAMS="$programs" BENCH_TICK="$tick_seconds" BENCH_SETTLE="$settle_seconds" \
  BENCH_MEMORY="$memory_seconds"
scripts/with-display.sh bash -c '
  set -euo pipefail
  cd "$BENCH_WORK"
  export XDG_RUNTIME_DIR="$BENCH_WORK/runtime"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  read -r -a programs <<<"$BENCH_PROGRAMS"
  command_of() {
    case "$1" in
      vorrel | baseline) echo "$BENCH_WORK/$1/Vorrel" ;;
      minimal_qt) echo "$BENCH_WORK/minimal_qt_label -geometry 200x160+220+0" ;;
      xclock) echo "xclock -digital -update 1 -geometry +440+0" ;;
      xcb_floor) echo "$BENCH_WORK/xcb_floor_clock" ;;
    esac
  }
  stop_all() {
    for pid in "$@"; do kill "$pid" 2>/dev/null || true; done
    for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
  }

  # Instructions: all under callgrind at once, counters zeroed once every one has settled.
  pids=()
  for name in "${programs[@]}"; do
    # shellcheck disable=SC2046
    valgrind --tool=callgrind --callgrind-out-file="cg.$name.out" $(command_of "$name") \
      >/dev/null 2>"cg.$name.log" &
    pids+=($!)
  done
  sleep "$BENCH_SETTLE"
  for pid in "${pids[@]}"; do callgrind_control -z "$pid" >/dev/null 2>&1; done
  sleep "$BENCH_TICK"
  for pid in "${pids[@]}"; do callgrind_control -d "$pid" >/dev/null 2>&1; done
  stop_all "${pids[@]}"
  for name in "${programs[@]}"; do
    # The dump asked for is the first numbered one; the one at exit comes after it.
    total=$(sed -n "s/^\(summary\|totals\): *//p" "cg.$name.out.1" 2>/dev/null | head -n 1)
    echo "${total:-n/a}" >"instructions.$name"
  done

  # Wake-ups, CPU and memory: the same programs natively.
  thread_sample() {  # pid -> lines "tid name voluntary_switches run_ns"
    for task in /proc/"$1"/task/*; do
      local switches run_ns comm
      switches=$(sed -n "s/^voluntary_ctxt_switches:[[:space:]]*//p" "$task/status" 2>/dev/null) || continue
      read -r run_ns _ <"$task/schedstat" 2>/dev/null || continue
      comm=$(tr " " "_" <"$task/comm")
      echo "${task##*/} $comm $switches $run_ns"
    done
  }
  rss_kb() { sed -n "s/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p" /proc/"$1"/status; }
  pids=()
  for name in "${programs[@]}"; do
    # shellcheck disable=SC2046
    $(command_of "$name") >/dev/null 2>&1 &
    pids+=($!)
  done
  sleep 5
  for i in "${!programs[@]}"; do
    thread_sample "${pids[$i]}" >"threads.${programs[$i]}.start"
    rss_kb "${pids[$i]}" >"rss.${programs[$i]}.start"
  done
  sleep "$BENCH_TICK"
  for i in "${!programs[@]}"; do thread_sample "${pids[$i]}" >"threads.${programs[$i]}.end"; done
  sleep $((BENCH_MEMORY - 5 - BENCH_TICK))
  for i in "${!programs[@]}"; do rss_kb "${pids[$i]}" >"rss.${programs[$i]}.end"; done
  stop_all "${pids[@]}"
'

echo "ticking: ${tick_seconds} s (callgrind zeroed after ${settle_seconds} s); memory: at 5 s and at ${memory_seconds} s"
printf '%-10s %14s %12s %10s %10s %10s  %s\n' program "instr/${tick_seconds}s" "wake-ups/s" "cpu ms" "rss 5s KB" "rss end KB" \
  "wake-ups/s by thread"
for name in $programs; do
  # join: tid, then name, switches, run time at the start and the same at the end.
  per_thread=$(join <(sort "$work/threads.$name.start") <(sort "$work/threads.$name.end") |
    awk -v s="$tick_seconds" '{ printf "%s %.2f; ", $2, ($6 - $3) / s }')
  totals=$(join <(sort "$work/threads.$name.start") <(sort "$work/threads.$name.end") |
    awk -v s="$tick_seconds" '{ w += $6 - $3; ns += $7 - $4 } END { printf "%.2f %.0f", w / s, ns / 1e6 }')
  read -r wakeups cpu <<<"$totals"
  instructions=$(cat "$work/instructions.$name")
  printf '%-10s %14s %12s %10s %10s %10s  %s\n' "$name" "$instructions" "$wakeups" "$cpu" \
    "$(cat "$work/rss.$name.start")" "$(cat "$work/rss.$name.end")" "$per_thread"
done
