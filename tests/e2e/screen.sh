# Steps of the end-to-end tests that read the clock's window back: starting the program on
# a fake wall clock, resizing, screenshots, the text in them and where their ink lies.
# Sourced after lib.sh.

# The C locale, whatever the caller's: the program then writes its time with colons, and awk
# its decimal numbers with a point.
export LC_ALL=C

for tool in faketime tesseract import convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done
libfaketime="$(find /usr/lib -name libfaketime.so.1 -print -quit)"
[ -n "$libfaketime" ] || fail "libfaketime.so.1 not found"

# start_program_at ZONE "YYYY-MM-DD HH:MM:SS": starts the program in time zone ZONE with a
# wall clock that starts at that local time and runs on; Qt's timers keep the real
# monotonic clock. (A sanitized build is told that the preloaded clock comes before its
# runtime on purpose.)
start_program_at() {
  (cd "$work_dir" && exec env TZ="$1" LD_PRELOAD="$libfaketime" FAKETIME="@$2" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    "$program" >"$work_dir/stdout" 2>"$work_dir/stderr") &
  program_pid=$!
}

# resize_client WIDTH HEIGHT: resizes the window and waits until it has that client area.
resize_client() {
  xdotool windowsize --sync "$window" "$1" "$2" || true
  for _ in $(seq 50); do
    [ "$(client_size "$window")" = "$1x$2" ] && { sleep 0.7; return 0; }
    sleep 0.1
  done
  fail "the window did not take the size $1x$2, it is $(client_size "$window")"
}

# shoot NAME: a screenshot of the client area, split at half the height's width into the
# marker's part (left) and the digits' part (right).
shoot() {
  local shot="$work_dir/$1.png" width height
  import -window "$window" "$shot"
  read -r width height <<<"$(identify -format "%w %h" "$shot")"
  split=$((height / 2))
  convert "$shot" -crop "${split}x${height}+0+0" +repage "$work_dir/$1.marker.png"
  convert "$shot" -crop "$((width - split))x${height}+${split}+0" +repage "$work_dir/$1.digits.png"
}

read_text() {  # read_text IMAGE CHARACTERS
  tesseract "$1" - --psm 7 -c tessedit_char_whitelist="$2" 2>/dev/null | tr -d '[:space:]'
}

# ink IMAGE: "width height x y" of what is drawn on the background (antialiasing ignored).
ink() {
  convert "$1" -fuzz 30% -trim -format '%w %h %X %Y' info: | tr -d '+'
}

seconds_of() {  # seconds_of HH:MM:SS
  echo $((10#${1:6:2}))
}

