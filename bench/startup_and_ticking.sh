#!/usr/bin/env bash
# Vorrel against `xclock -digital -update 1` and a bare Qt 6 widget clock, side by side on one
# virtual display with openbox. Prints figures; passes or fails nothing. Takes a few minutes.
#
#   start-up:  interleaved rounds (BENCH_ROUNDS, default 21), each program started alone:
#              exec to the first drawn frame (seen from outside with X Damage) and resident
#              memory 2 s after exec
#   ticking:   the three running at once for BENCH_TICK_SECONDS (default 60) after their
#              first 2 s: CPU time, and Vorrel's repaints per second
#
# BENCH_BASELINE=PATH adds another Vorrel executable (an earlier build, say) as a fourth program,
# "baseline", in the same rounds, so a change is measured against what it replaces side by side.
#
# Usage: bench/startup_and_ticking.sh
set -euo pipefail
cd "$(dirname "$0")/.."

rounds="${BENCH_ROUNDS:-21}"
tick_seconds="${BENCH_TICK_SECONDS:-60}"

bash scripts/build.sh build >/dev/null
work="$(mktemp -d "${TMPDIR:-/tmp}/vorrel-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT

c++ -std=c++20 -O2 -Wall -Wextra bench/first_frame_watch.cpp -o "$work/first_frame_watch" \
  $(pkg-config --cflags --libs xcb xcb-damage)
c++ -std=c++20 -O2 -Wall -Wextra -fPIC bench/bare_qt_clock.cpp -o "$work/bare_qt_clock" \
  $(pkg-config --cflags --libs Qt6Widgets)
# Its settings file lands beside it, not in the build tree.
cp build/src/Vorrel "$work/Vorrel"
programs="vorrel xclock bare_qt"
if [ -n "${BENCH_BASELINE:-}" ]; then
  mkdir "$work/baseline"
  cp "$BENCH_BASELINE" "$work/baseline/Vorrel"
  # Beside the other Vorrel, not over it: a covered window draws nothing the server reports.
  printf '[Form]\nX=400\nY=0\nW=200\nH=160\n' >"$work/baseline/Vorrel.ini"
  programs+=" baseline"
fi

export BENCH_WORK="$work" BENCH_ROUNDS="$rounds" BENCH_TICK_SECONDS="$tick_seconds" BENCH_PROGRAMS="$programs"
scripts/with-display.sh bash -c '
  set -euo pipefail
  cd "$BENCH_WORK"
  export XDG_RUNTIME_DIR="$BENCH_WORK/runtime"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  read -r -a programs <<<"$BENCH_PROGRAMS"
  count=${#programs[@]}
  command_of() {
    case "$1" in
      vorrel) echo "$BENCH_WORK/Vorrel" ;;
      baseline) echo "$BENCH_WORK/baseline/Vorrel" ;;
      xclock) echo "xclock -digital -update 1" ;;
      bare_qt) echo "$BENCH_WORK/bare_qt_clock" ;;
    esac
  }
  # Start-up rounds, the order rotating from round to round.
  for ((round = 0; round < BENCH_ROUNDS; round++)); do
    for ((k = 0; k < count; k++)); do
      name="${programs[(round + k) % count]}"
      # shellcheck disable=SC2046
      line=$(./first_frame_watch --memory-at 2000 --run-for 2050 -- $(command_of "$name"))
      echo "$name $line" >>startup.txt
    done
  done
  # Ticking, side by side: each started once the previous one shows, then all run together.
  pids=()
  for name in "${programs[@]}"; do
    # shellcheck disable=SC2046
    ./first_frame_watch --memory-at 2000 --run-for $((2000 + BENCH_TICK_SECONDS * 1000)) \
      -- $(command_of "$name") >"ticking.$name.txt" &
    pids+=($!)
    sleep 2.5
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
'

value() { sed -n "s/.*$1=\([-0-9.]*\).*/\1/p"; }
# Median and lower quartile (nearest rank) of numbers on standard input.
quartiles() {
  sort -g | awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "n/a n/a"; exit }
    q1 = v[int((NR - 1) * 0.25) + 1]
    med = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f %.1f %.1f\n", med, q1, v[1] }'
}

echo "rounds: $rounds; ticking: ${tick_seconds} s"
printf '%-8s %12s %12s %10s %10s %12s %10s\n' program "frame med ms" "frame q1 ms" "min ms" "rss MB" "cpu ms/${tick_seconds}s" "repaints/s"
declare -A med q1 rss
samples=""
for name in $programs; do
  read -r m q mn < <(grep "^$name " "$work/startup.txt" | value first_frame_ms | grep -v '^-' | quartiles)
  failed=$(grep "^$name " "$work/startup.txt" | value first_frame_ms | grep -c '^-' || true)
  r=$(grep "^$name " "$work/startup.txt" | value rss_kb | sort -g | awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1024 }')
  cpu=$(value cpu_ms <"$work/ticking.$name.txt")
  repaints=$(value repaints <"$work/ticking.$name.txt")
  rate=$(awk -v n="$repaints" -v s="$tick_seconds" 'BEGIN { printf "%.2f", n / s }')
  [ "$name" = vorrel ] || [ "$name" = baseline ] || rate="-"
  printf '%-8s %12s %12s %10s %10s %12s %10s\n' "$name" "$m" "$q" "$mn" "$r" "$cpu" "$rate"
  samples+="$name: $(grep "^$name " "$work/startup.txt" | value first_frame_ms | sort -g | tr '\n' ' ')"$'\n'
  [ "$failed" -eq 0 ] || echo "  ($name: $failed rounds drew no frame)"
  med[$name]=$m q1[$name]=$q rss[$name]=$r
done
printf 'first frames in ms, sorted:\n%s' "$samples"
awk -v m="${med[vorrel]}" -v mb="${med[bare_qt]}" -v q="${q1[vorrel]}" -v qb="${q1[bare_qt]}" \
    -v r="${rss[vorrel]}" -v rb="${rss[bare_qt]}" 'BEGIN {
  printf "vorrel / bare_qt: first frame median %.2fx, lower quartile %.2fx; memory %.2fx\n", m / mb, q / qb, r / rb }'
if [ -n "${BENCH_BASELINE:-}" ]; then
  awk -v m="${med[baseline]}" -v mb="${med[bare_qt]}" -v q="${q1[baseline]}" -v qb="${q1[bare_qt]}" \
      -v r="${rss[baseline]}" -v rb="${rss[bare_qt]}" 'BEGIN {
    printf "baseline / bare_qt: first frame median %.2fx, lower quartile %.2fx; memory %.2fx\n", m / mb, q / qb, r / rb }'
fi
