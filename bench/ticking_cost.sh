#!/usr/bin/env bash
# What ticking costs at several client heights: this checkout's Vorrel against the glyph-copy
# build (an earlier commit, built from a git worktree), the smallest Qt Widgets label clock
# with digits of the same pixel size, `xclock -digital` in the same face and pixel size, and a
# plain xcb clock (the floor), all on one virtual display with openbox. Then what 200 resizes
# leave in Vorrel's memory. Prints figures; passes or fails nothing.
#
# For each client height (BENCH_HEIGHTS, default "40 160 1000"), one window of each program,
# its client area that height and, unless BENCH_WIDTHS gives the widths, twice as wide: room
# for the whole time at the clock's digit size, so no renderer is spared glyphs by clipping.
# The digits are 5 pixels for every 10 of height (rounded down), as the clock sizes them.
#
#   instructions  per BENCH_TICK_SECONDS (default 60) of ticking, counted by callgrind from the
#                 moment the counters are zeroed, BENCH_SETTLE_SECONDS (default 15) after every
#                 window is up; "cg busy" is how much of that span the program under callgrind
#                 was on the CPU: near 100 %, it could not keep up, and the count is too low
#   wake-ups      per second for each thread (voluntary context switches), over as long a
#                 span of a run without valgrind, begun once every window is up (at least 5 s
#                 after start) and timed for each program on its own
#   CPU           ms on the CPU per BENCH_TICK_SECONDS of that span, all threads (scheduler
#                 run time)
#   memory        resident set 5 s after start and BENCH_MEMORY_SECONDS (default 600) after
#   resizes       each Vorrel started at BENCH_RESIZE_FINAL (client, default 320x160), resized
#                 BENCH_RESIZES (default 200) times to varied sizes and last to that size again,
#                 against a fresh start at that size; both resident sets 5 s after the last
#                 change. Each resize is waited for (the window at its size and the program
#                 quiet again) for at most BENCH_RESIZE_WAIT seconds (default 5).
#
# BENCH_GLYPH_COPY_COMMIT (default 181e11a) names the glyph-copy build; its worktree and build
# stay in build/bench-glyph-copy for the next run. BENCH_MEMORY_SECONDS=70, say, for a quick
# look; the long run is the real figure. All heights run at once, so a full run takes about
# BENCH_MEMORY_SECONDS plus four minutes; the screen is made large enough for all windows side
# by side (WITH_DISPLAY_SCREEN, if set, gives the width to fill and must be tall enough).
#
# Usage: bench/ticking_cost.sh
set -eEuo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh
# A step that fails says where, rather than ending the run without a word.
trap 'echo "ticking_cost: failed at line $LINENO: $BASH_COMMAND" >&2' ERR

read -r -a heights <<<"${BENCH_HEIGHTS:-40 160 1000}"
read -r -a widths <<<"${BENCH_WIDTHS:-}"
tick_seconds="${BENCH_TICK_SECONDS:-60}"
settle_seconds="${BENCH_SETTLE_SECONDS:-15}"
memory_seconds="${BENCH_MEMORY_SECONDS:-600}"
if [ "$memory_seconds" -lt $((5 + tick_seconds)) ]; then memory_seconds=$((5 + tick_seconds)); fi
start_timeout="${BENCH_START_TIMEOUT:-300}"
resizes="${BENCH_RESIZES:-200}"
resize_final="${BENCH_RESIZE_FINAL:-320x160}"
resize_wait="${BENCH_RESIZE_WAIT:-5}"
glyph_copy_commit="${BENCH_GLYPH_COPY_COMMIT:-181e11a}"
programs=(vorrel glyph_copy qt_label xclock xcb_floor)

# The digits' pixel size at a client height, rounded as the clock rounds it.
# shellcheck disable=SC2017 # the division comes first on purpose: whole steps of 10 only
digits_px() { echo $(($1 / 10 * 5)); }

# Room a window's frame takes beyond its client area, generously: openbox's own is measured
# on the display, but the screen is sized before it exists.
readonly slot_gap_x=12 slot_gap_y=40

# ---------------------------------------------------------------------------------------------
# On the display: started by the part below through scripts/with-display.sh, in the work folder.
# ---------------------------------------------------------------------------------------------
on_display() {
  cd "$work"
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  local -a names=()
  local name
  while read -r name _; do names+=("$name"); done <plan

  measure_frame
  local height width x y program
  while read -r name program height width x y; do
    case "$program" in
      vorrel | glyph_copy) write_ini "$name/Vorrel.ini" "$x" "$y" "$width" "$height" ;;
    esac
  done <plan
  cat /proc/loadavg >load.start
  progress "instructions under callgrind, $((settle_seconds + tick_seconds)) s once every window is up"

  # Instructions: all under callgrind at once, counters zeroed once every one has settled.
  local -a pids=()
  for name in "${names[@]}"; do
    command_of "$name"
    valgrind --tool=callgrind --callgrind-out-file="cg.$name.out" "${command[@]}" >/dev/null 2>"cg.$name.log" &
    pids+=($!)
  done
  wait_for_windows "$start_timeout" "${pids[@]}" || true
  sleep "$settle_seconds"
  callgrind_all -z "${pids[@]}"
  local i
  for i in "${!names[@]}"; do echo "$EPOCHREALTIME $(run_ns "${pids[$i]}")" >"cg_cpu.${names[$i]}.start"; done
  sleep "$tick_seconds"
  callgrind_all -d "${pids[@]}"
  for i in "${!names[@]}"; do echo "$EPOCHREALTIME $(run_ns "${pids[$i]}")" >"cg_cpu.${names[$i]}.end"; done
  cat /proc/loadavg >load.callgrind
  stop_all "${pids[@]}"
  for name in "${names[@]}"; do
    # The dump asked for is the first numbered one; the one at exit comes after it.
    local total
    total=$(sed -n "s/^\(summary\|totals\): *//p" "cg.$name.out.1" 2>/dev/null | head -n 1)
    echo "${total:-n/a}" >"instructions.$name"
  done

  # Wake-ups, CPU and memory: the same programs natively.
  progress "wake-ups, CPU and memory, $memory_seconds s"
  pids=()
  for name in "${names[@]}"; do
    command_of "$name"
    "${command[@]}" >/dev/null 2>&1 &
    pids+=($!)
  done
  local started="$SECONDS"
  sleep 5
  for i in "${!names[@]}"; do rss_kb "${pids[$i]}" >"rss.${names[$i]}.start"; done
  # The span begins once every window is up and focus has stopped moving between them: a
  # window mapped late hands focus on and wakes the one that had it.
  wait_for_windows "$start_timeout" "${pids[@]}" || true
  sleep 2
  for i in "${!names[@]}"; do thread_sample "${pids[$i]}" >"threads.${names[$i]}.start"; done
  sleep "$tick_seconds"
  for i in "${!names[@]}"; do thread_sample "${pids[$i]}" >"threads.${names[$i]}.end"; done
  for i in "${!names[@]}"; do client_size "$(window_of "${pids[$i]}")" >"client.${names[$i]}"; done
  local left=$((started + memory_seconds - SECONDS))
  [ "$left" -le 0 ] || sleep "$left"
  for i in "${!names[@]}"; do rss_kb "${pids[$i]}" >"rss.${names[$i]}.end"; done
  cat /proc/loadavg >load.memory
  stop_all "${pids[@]}"

  progress "$resizes resizes of each Vorrel, about a minute each"
  resize_run vorrel
  resize_run glyph_copy
  cat /proc/loadavg >load.end
}

progress() { echo "ticking_cost: $(date +%T) $*" >&2; }

# The frame openbox puts around the clock: the probe's outer frame less the client it got. The
# probe has the clock's own first frame, which every screen made here holds whole.
measure_frame() {
  mkdir probe
  cp vorrel.probe probe/Vorrel
  printf '[Form]\nX=0\nY=0\nW=200\nH=160\n' >probe/Vorrel.ini
  probe/Vorrel >/dev/null 2>&1 &
  local pid=$!
  local size=""
  if wait_for_windows 60 "$pid"; then size=$(client_size "$(window_of "$pid")"); fi
  stop_all "$pid"
  if [ -z "$size" ] || [ "$size" = n/a ]; then
    echo "ticking_cost: the probe clock showed no window; cannot measure the frame" >&2
    exit 1
  fi
  frame_x=$((200 - ${size%x*}))
  frame_y=$((160 - ${size#*x}))
  echo "$frame_x $frame_y" >frame
}

# write_ini FILE X Y CLIENT_WIDTH CLIENT_HEIGHT: the outer frame that gives that client area.
write_ini() {
  printf '[Form]\nX=%s\nY=%s\nW=%s\nH=%s\n' "$2" "$3" $(($4 + frame_x)) $(($5 + frame_y)) >"$1"
}

# command_of NAME: the command line of one window in the plan, in the array "command".
command_of() {
  local name program height width x y
  read -r name program height width x y < <(awk -v n="$1" '$1 == n' plan)
  local px
  px=$(digits_px "$height")
  case "$program" in
    vorrel | glyph_copy) command=("$work/$name/Vorrel") ;;
    qt_label) command=("$work/minimal_qt_label" "$px" -geometry "${width}x${height}+$x+$y") ;;
    xclock)
      command=(xclock -digital -update 1 -strftime %H:%M:%S -face "Helvetica:pixelsize=$px" -padding 0
        -geometry "${width}x${height}+$x+$y")
      ;;
    xcb_floor) command=("$work/xcb_floor_clock" "${width}x${height}+$x+$y") ;;
  esac
}

# callgrind_all OPTION PID...: callgrind_control OPTION PID for every PID at once, so that the
# spans start and end together; only these processes, never every callgrind of the user's.
callgrind_all() {
  local option="$1" pid
  shift
  local -a jobs=()
  for pid in "$@"; do
    callgrind_control "$option" "$pid" >/dev/null 2>&1 &
    jobs+=($!)
  done
  for pid in "${jobs[@]}"; do wait "$pid" || true; done
}

stop_all() {
  local pid
  for pid in "$@"; do kill "$pid" 2>/dev/null || true; done
  for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
}

# The program's viewable top-level window (they all set _NET_WM_PID), or nothing.
window_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1; }

# wait_for_windows SECONDS PID...: until every PID shows a window, for at most SECONDS.
wait_for_windows() {
  local limit="$1" pid
  local deadline=$((SECONDS + limit))
  shift
  for pid in "$@"; do
    until [ -n "$(window_of "$pid")" ]; do
      if [ "$SECONDS" -ge "$deadline" ]; then
        echo "ticking_cost: no window from process $pid after $limit s" >&2
        return 1
      fi
      sleep 0.5
    done
  done
}

client_size() {
  [ -n "$1" ] || { echo n/a; return; }
  xwininfo -id "$1" 2>/dev/null | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print (w ? w "x" h : "n/a") }'
}

# thread_sample PID: its threads as lines "tid name voluntary_switches run_ns", and first the
# moment of the look, "0 time SECONDS 0": under load a look at many programs takes a while, so
# each program's span is its own.
thread_sample() {
  local task switches run_ns comm
  echo "0 time $EPOCHREALTIME 0"
  for task in /proc/"$1"/task/*; do
    switches=$(sed -n "s/^voluntary_ctxt_switches:[[:space:]]*//p" "$task/status" 2>/dev/null) || continue
    read -r run_ns _ <"$task/schedstat" 2>/dev/null || continue
    comm=$(tr " " "_" <"$task/comm" 2>/dev/null) || continue
    echo "${task##*/} $comm $switches $run_ns"
  done
}

# All threads' time on the CPU so far, in ns.
run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ ns += $1 } END { print ns + 0 }'; }

rss_kb() { sed -n "s/^VmRSS:[[:space:]]*\([0-9]*\).*/\1/p" /proc/"$1"/status 2>/dev/null || echo n/a; }

# The resident set in its parts, KB: anonymous (the heap), file-backed, shared memory (X images).
rss_parts() {
  awk '/^RssAnon:/ { a = $2 } /^RssFile:/ { f = $2 } /^RssShmem:/ { s = $2 } END { print a "/" f "/" s }' \
    /proc/"$1"/status 2>/dev/null || echo n/a
}

# wait_resized WINDOW WIDTH HEIGHT PID: until the window has that client size and the program
# has stopped using the CPU (two still looks 30 ms apart), for at most resize_wait seconds.
wait_resized() {
  local deadline=$((SECONDS + resize_wait))
  until [ "$(client_size "$1")" = "$2x$3" ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.02
  done
  local before after still=0
  before=$(run_ns "$4")
  while [ "$still" -lt 2 ]; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.03
    after=$(run_ns "$4")
    if [ "$after" = "$before" ]; then still=$((still + 1)); else still=0; fi
    before="$after"
  done
}

# resize_run PROGRAM: resident memory after the resizes against a fresh start at the final size.
resize_run() {
  local program="$1" final_w="${resize_final%x*}" final_h="${resize_final#*x}"
  mkdir "resized.$program" "fresh.$program"
  cp "$program.probe" "resized.$program/Vorrel"
  cp "$program.probe" "fresh.$program/Vorrel"
  write_ini "resized.$program/Vorrel.ini" 0 0 "$final_w" "$final_h"
  write_ini "fresh.$program/Vorrel.ini" "$resize_fresh_x" 0 "$final_w" "$final_h"

  "resized.$program/Vorrel" >/dev/null 2>&1 &
  local pid=$!
  local before=n/a after=n/a after_parts=n/a fresh=n/a fresh_parts=n/a missed=0 window="" took=n/a
  if wait_for_windows 60 "$pid"; then
    window=$(window_of "$pid")
    sleep 5
    before=$(rss_kb "$pid")
    # The same varied sizes every run: a linear congruential sequence from a fixed seed.
    local seed=12345 i w h last="" resizing_since="$SECONDS"
    for ((i = 1; i <= resizes; i++)); do
      if [ "$i" -eq "$resizes" ]; then
        w="$final_w" h="$final_h"
      else
        while :; do
          seed=$(((seed * 1103515245 + 12345) % 2147483648))
          h=$((resize_min_h + (seed >> 8) % (resize_max_h - resize_min_h + 1)))
          seed=$(((seed * 1103515245 + 12345) % 2147483648))
          w=$((h + (seed >> 8) % (h * 3 / 2 + 1)))
          # A size equal to the one before changes nothing, and the final one is kept for last.
          [ "${w}x$h" != "$last" ] && [ "${w}x$h" != "$resize_final" ] && break
        done
      fi
      last="${w}x$h"
      xdotool windowsize "$window" "$w" "$h" 2>/dev/null || true
      wait_resized "$window" "$w" "$h" "$pid" || missed=$((missed + 1))
    done
    took=$((SECONDS - resizing_since))
    sleep 5
    after=$(rss_kb "$pid")
    after_parts=$(rss_parts "$pid")
    client_size "$window" >"resize.$program.client"
  fi

  "fresh.$program/Vorrel" >/dev/null 2>&1 &
  local fresh_pid=$!
  if wait_for_windows 60 "$fresh_pid"; then
    sleep 5
    fresh=$(rss_kb "$fresh_pid")
    fresh_parts=$(rss_parts "$fresh_pid")
    client_size "$(window_of "$fresh_pid")" >"fresh.$program.client"
  fi
  stop_all "$pid" "$fresh_pid"
  echo "$before $after $fresh $missed $took $after_parts $fresh_parts" >"resize.$program"
}

# ---------------------------------------------------------------------------------------------
# Off the display: builds, plans the windows, runs the part above on a display, prints tables.
# ---------------------------------------------------------------------------------------------
if [ "${1:-}" = --on-display ]; then
  work="$2"
  read -r resize_fresh_x resize_min_h resize_max_h <"$work/resize_plan"
  on_display
  exit 0
fi

run_started="$SECONDS"
progress "building this checkout and the glyph-copy build ($glyph_copy_commit)"
bash scripts/build.sh build >/dev/null
# Only this benchmark counts instructions, so only it brings valgrind (with libc's debugging
# symbols, about 120 MB installed).
if ! command -v callgrind_control >/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "ticking_cost: valgrind is missing; run as root to install it" >&2
    exit 1
  fi
  progress "installing valgrind"
  run_logged "$(log_path install-valgrind)" bash -c \
    'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends valgrind' >&2
fi
# The glyph-copy build from a worktree of its own, kept beside the build for the next run.
# (A worktree whose folder went away with build/ is still registered; -f takes its place.)
glyph_copy_hash=$(git rev-parse --verify "$glyph_copy_commit^{commit}")
glyph_copy_tree=build/bench-glyph-copy
if [ -e "$glyph_copy_tree/.git" ]; then
  if [ "$(git -C "$glyph_copy_tree" rev-parse HEAD)" != "$glyph_copy_hash" ]; then
    git -C "$glyph_copy_tree" checkout -q --detach "$glyph_copy_hash"
  fi
else
  git worktree add -f -q --detach "$glyph_copy_tree" "$glyph_copy_hash"
fi
bash "$glyph_copy_tree/scripts/build.sh" build >/dev/null

work="$(mktemp -d "${TMPDIR:-/tmp}/vorrel-ticking.XXXXXX")"
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2046 # pkg-config's flags are words
c++ -std=c++20 -O2 -Wall -Wextra -fPIC bench/minimal_qt_label.cpp -o "$work/minimal_qt_label" \
  $(pkg-config --cflags --libs Qt6Widgets)
# shellcheck disable=SC2046
c++ -std=c++20 -O2 -Wall -Wextra bench/xcb_floor_clock.cpp -o "$work/xcb_floor_clock" $(pkg-config --cflags --libs xcb)
cp build/src/Vorrel "$work/vorrel.probe"
cp "$glyph_copy_tree/build/src/Vorrel" "$work/glyph_copy.probe"

# The windows side by side on shelves, the tallest first, none over another: a window that is
# covered draws nothing the server has to show, and a focus change wakes a program.
screen="${WITH_DISPLAY_SCREEN:-}"
screen_w=6200
if [ -n "$screen" ]; then screen_w="${screen%%x*}"; fi
for i in "${!heights[@]}"; do
  h="${heights[$i]}"
  w="${widths[$i]:-$((2 * h))}"
  for program in "${programs[@]}"; do echo "$h $w $program"; done
done | sort -s -k1,1nr >"$work/slots"
x=0 y=0 shelf_h=0
while read -r h w program; do
  if [ $((x + w + slot_gap_x)) -gt "$screen_w" ] && [ "$x" -gt 0 ]; then
    y=$((y + shelf_h)) x=0 shelf_h=0
  fi
  name="$program.$h"
  echo "$name $program $h $w $x $y" >>"$work/plan"
  case "$program" in
    vorrel | glyph_copy) mkdir "$work/$name" && cp "$work/$program.probe" "$work/$name/Vorrel" ;;
  esac
  x=$((x + w + slot_gap_x))
  [ $((h + slot_gap_y)) -le "$shelf_h" ] || shelf_h=$((h + slot_gap_y))
done <"$work/slots"
needed_h=$((y + shelf_h))

# The resized clock at the top left, its sizes between the smallest and largest height and up
# to two and a half times as wide; the fresh one to the right of the largest.
min_h="${heights[0]}" max_h="${heights[0]}"
for h in "${heights[@]}"; do
  [ "$h" -ge "$min_h" ] || min_h="$h"
  [ "$h" -le "$max_h" ] || max_h="$h"
done
resize_fresh_x=$((max_h * 5 / 2 + slot_gap_x))
echo "$resize_fresh_x $min_h $max_h" >"$work/resize_plan"
[ $((resize_fresh_x + ${resize_final%x*} + slot_gap_x)) -le "$screen_w" ] ||
  screen_w=$((resize_fresh_x + ${resize_final%x*} + slot_gap_x))
[ $((max_h + slot_gap_y)) -le "$needed_h" ] || needed_h=$((max_h + slot_gap_y))
[ $((${resize_final#*x} + slot_gap_y)) -le "$needed_h" ] || needed_h=$((${resize_final#*x} + slot_gap_y))
# And the frame probe, at the clock's first size of 200x160.
[ "$needed_h" -ge 200 ] || needed_h=200

if [ -n "$screen" ]; then
  screen_h="${screen#*x}"
  screen_h="${screen_h%%x*}"
  if [ "$screen_h" -lt "$needed_h" ] || [ "${screen%%x*}" -lt "$screen_w" ]; then
    echo "ticking_cost: WITH_DISPLAY_SCREEN=$screen is too small; the windows need ${screen_w}x$needed_h" >&2
    exit 1
  fi
else
  screen="${screen_w}x${needed_h}x24"
fi

WITH_DISPLAY_SCREEN="$screen" scripts/with-display.sh bash bench/ticking_cost.sh --on-display "$work"

# ---------------------------------------------------------------------------------------------
# The figures.
# ---------------------------------------------------------------------------------------------
checkout=$(git rev-parse --short HEAD)
git diff --quiet HEAD -- src platform CMakeLists.txt || checkout+=" with uncommitted changes"
read -r frame_x frame_y <"$work/frame"
echo "vorrel: build/src/Vorrel of this checkout ($checkout); glyph_copy: ${glyph_copy_hash:0:7}, built in $glyph_copy_tree"
echo "qt_label: QLabel, Helvetica at the digits' pixel size; xclock: -digital -update 1 -strftime %H:%M:%S" \
  "-face Helvetica:pixelsize=(digits) -padding 0; xcb_floor: core font \"fixed\" at every size"
echo "screen ${screen}, all windows at once; openbox's frame adds ${frame_x}x${frame_y} to the client"
echo "ticking: ${tick_seconds} s (callgrind zeroed ${settle_seconds} s after every window was up); memory: at 5 s and" \
  "at ${memory_seconds} s"
echo "load average (1, 5, 15 min) at the start: $(cut -d' ' -f1-3 "$work/load.start"), after callgrind:" \
  "$(cut -d' ' -f1-3 "$work/load.callgrind"), after the memory span: $(cut -d' ' -f1-3 "$work/load.memory")," \
  "at the end: $(cut -d' ' -f1-3 "$work/load.end")"

for h in "${heights[@]}"; do
  px=$(digits_px "$h")
  echo
  echo "client height $h: digits $px px, marker $(awk -v p="$px" 'BEGIN { print p / 2 }') px"
  printf '%-11s %10s %14s %8s %11s %9s %10s %11s  %s\n' program client "instr/${tick_seconds}s" "cg busy" wake-ups/s \
    "cpu ms/${tick_seconds}s" "rss 5s KB" "rss ${memory_seconds}s KB" "wake-ups/s by thread"
  for program in "${programs[@]}"; do
    name="$program.$h"
    # join: tid, then name, switches, run time at the start and the same at the end; the
    # line of tid 0 holds the moments of the two looks.
    joined=$(join <(sort "$work/threads.$name.start") <(sort "$work/threads.$name.end"))
    span=$(awk '$1 == 0 { print $6 - $3 }' <<<"$joined")
    per_thread=$(awk -v s="$span" '$1 != 0 { printf "%s %.2f; ", $2, ($6 - $3) / s }' <<<"$joined")
    read -r wakeups cpu < <(awk -v s="$span" -v t="$tick_seconds" \
      '$1 != 0 { w += $6 - $3; ns += $7 - $4 } END { printf "%.2f %.0f\n", w / s, ns / 1e6 * t / s }' <<<"$joined")
    busy=$(paste "$work/cg_cpu.$name.start" "$work/cg_cpu.$name.end" |
      awk '{ printf "%.0f %%", ($4 - $2) / 1e9 / ($3 - $1) * 100 }')
    printf '%-11s %10s %14s %8s %11s %9s %10s %11s  %s\n' "$program" "$(cat "$work/client.$name")" \
      "$(cat "$work/instructions.$name")" "$busy" "$wakeups" "$cpu" "$(cat "$work/rss.$name.start")" \
      "$(cat "$work/rss.$name.end")" "$per_thread"
  done
done

echo
echo "resizes: $resizes, to client sizes ${min_h}-${max_h} high and up to 2.5 times as wide, the last to $resize_final;" \
  "resident memory 5 s after the last change"
printf '%-11s %8s %13s %17s %15s %15s %9s %6s  %s\n' program client "rss start KB" "after resizes KB" \
  "fresh start KB" "after-fresh KB" "not seen" took "anon/file/shmem KB after resizes; fresh"
for program in vorrel glyph_copy; do
  read -r before after fresh missed took after_parts fresh_parts <"$work/resize.$program"
  difference=n/a
  [[ "$after" =~ ^[0-9]+$ && "$fresh" =~ ^[0-9]+$ ]] && difference=$((after - fresh))
  client="$(cat "$work/resize.$program.client" 2>/dev/null || echo n/a)"
  fresh_client="$(cat "$work/fresh.$program.client" 2>/dev/null || echo n/a)"
  [ "$fresh_client" = "$client" ] || client+=" (fresh: $fresh_client)"
  printf '%-11s %8s %13s %17s %15s %15s %9s %5ss  %s\n' "$program" "$client" "$before" "$after" "$fresh" \
    "$difference" "$missed" "$took" "$after_parts; $fresh_parts"
done
echo "run took $(((SECONDS - run_started + 30) / 60)) min"
