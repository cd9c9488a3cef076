# Steps of the geometry tests on top of lib.sh: the window's outer frame as the window manager
# made it, waiting for it, and the settings file beside the program.

settings_file() { echo "$work_dir/Vorrel.ini"; }

# form_section X Y W H: the file a close at these bounds leaves when it starts from nothing.
form_section() {
  printf '\xef\xbb\xbf[Form]\nX=%d\nY=%d\nW=%d\nH=%d\n\n' "$@"
}

# outer_frame WINDOW: "X Y W H" of the frame around the client, decoration included.
outer_frame() {
  local extents left right top bottom x y w h
  extents="$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/^.* = //p' | tr -d ,)"
  read -r left right top bottom <<<"$extents"
  read -r x y w h < <(xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
    /^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print x, y, w, h}')
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# expect_frame WHAT "X Y W H": waits for the window's outer frame to be that.
expect_frame() {
  local frame deadline=$((SECONDS + patience_s))
  until frame="$(outer_frame "$window")"; [ "$frame" = "$2" ]; do
    ((SECONDS < deadline)) || fail "$1: frame expected [$2], got [$frame] for $patience_s s"
    sleep 0.1
  done
}

# wait_for_steady_frame: waits until the frame is the same twice in a row, then prints it.
wait_for_steady_frame() {
  local before="" now deadline=$((SECONDS + patience_s))
  until now="$(outer_frame "$window")"; [ "$now" = "$before" ]; do
    ((SECONDS < deadline)) || fail "the frame did not settle within $patience_s s: $now"
    before="$now"
    sleep 0.2
  done
  echo "$now"
}

# expect_file WHAT EXPECTED_BYTES_FILE: the settings file, byte for byte.
expect_file() {
  cmp -s "$2" "$(settings_file)" ||
    fail "$1: settings file differs: expected $(od -An -c "$2" | tr -s ' ') got $(od -An -c "$(settings_file)" 2>&1 | tr -s ' ')"
}

# close_window: the close button; the program ends with status 0 and says nothing.
close_window() {
  wmctrl -i -c "$window"
  wait_for_exit
  expect_equal "exit status" 0 "$status"
  expect_empty_output
}
