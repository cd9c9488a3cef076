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

# One thread each for tesseract and ImageMagick: the pictures are small, and on a machine with
# more busy processes than cores their worker threads spend most of the time waiting for each
# other (reading the digits took four times as long with them).
export OMP_THREAD_LIMIT=1 MAGICK_THREAD_LIMIT=1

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

# resize_client WIDTH HEIGHT: resizes the window, waits until it has that client area, and
# then until the clock has drawn itself at that size (its digits centred; until then a
# screenshot shows what it drew at the old size). The digits must fit in WIDTH.
resize_client() {
  local deadline=$((SECONDS + patience_s))
  xdotool windowsize --sync "$window" "$1" "$2" || true
  until [ "$(client_size "$window")" = "$1x$2" ]; do
    ((SECONDS < deadline)) || fail "the window did not take the size $1x$2, it is $(client_size "$window")"
    sleep 0.1
  done
  wait_until "the clock did not draw itself at $1x$2" digits_centred_in "$1"
}

# digits_ink_centre NAME: the x of the middle of the digits' ink in the split screenshot NAME.
# It lies a few pixels off the middle of the text for some digits: the ink of a last digit 1 ends
# well before its advance, 7 pixels left of the others at 80 points.
digits_ink_centre() {
  local digits_w digits_x
  read -r digits_w _ digits_x _ <<<"$(ink "$work_dir/$1.digits.png")"
  echo $((split + digits_x + digits_w / 2))
}

# digits_centred_in WIDTH: a screenshot shows the digits centred in a client area that wide.
digits_centred_in() {
  local centre
  shoot resized
  centre="$(digits_ink_centre resized)"
  ((centre >= $1 / 2 - 9 && centre <= $1 / 2 + 9))
}

# snap NAME: a screenshot of the client area as NAME.ppm, which holds the pixels alone (two
# screenshots of the same picture are the same bytes).
snap() {
  import -window "$window" -depth 8 "$work_dir/$1.ppm"
}

# split_shot NAME: splits NAME.ppm at half the height's width into the marker's part (left,
# NAME.marker.png) and the digits' part (right, NAME.digits.png).
split_shot() {
  local shot="$work_dir/$1.ppm" width height
  read -r width height <<<"$(identify -format "%w %h" "$shot")"
  split=$((height / 2))
  convert "$shot" -crop "${split}x${height}+0+0" +repage "$work_dir/$1.marker.png"
  convert "$shot" -crop "$((width - split))x${height}+${split}+0" +repage "$work_dir/$1.digits.png"
}

# shoot NAME: a screenshot, split.
shoot() {
  snap "$1"
  split_shot "$1"
}

read_text() {  # read_text IMAGE CHARACTERS
  tesseract "$1" - --psm 7 -c tessedit_char_whitelist="$2" 2>/dev/null | tr -d '[:space:]'
}

# ink IMAGE: "width height x y" of what is drawn on the background (antialiasing ignored).
ink() {
  convert "$1" -fuzz 30% -trim -format '%w %h %X %Y' info: | tr -d '+'
}

