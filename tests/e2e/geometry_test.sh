#!/usr/bin/env bash
# The window comes back where it was left: the real program, its settings file beside it, a
# real window manager's frame.
# Usage: geometry_test.sh PROGRAM CASE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/geometry_lib.sh"

install_program "$1" Vorrel
expected="$work_dir/expected"

case "$2" in
  first-start)
    start_program
    wait_for_window
    expect_frame "default bounds" "0 0 200 160"
    printf '\xef\xbb\xbf' >"$expected"
    expect_file "after the first start" "$expected"
    close_window
    form_section 0 0 200 160 >"$expected"
    expect_file "after the close" "$expected"
    ;;

  same-frame-every-run)
    # A saved frame comes back exactly, and neither start nor close changes a byte.
    form_section 10 20 300 200 >"$expected"
    expect_equal "fixture size" 33 "$(stat -c %s "$expected")"
    cp "$expected" "$(settings_file)"
    for run in 1 2 3 4 5; do
      start_program
      wait_for_window
      expect_frame "run $run" "10 20 300 200"
      expect_file "run $run after the start" "$expected"
      close_window
      expect_file "run $run after the close" "$expected"
    done
    ;;

  move-and-resize)
    start_program
    wait_for_window
    expect_frame "default bounds" "0 0 200 160"
    xdotool windowmove --sync "$window" 321 123
    xdotool windowsize --sync "$window" 260 190
    frame="$(wait_for_steady_frame)"
    [ "$frame" != "0 0 200 160" ] || fail "the window did not move"
    close_window
    read -r x y w h <<<"$frame"
    form_section "$x" "$y" "$w" "$h" >"$expected"
    expect_file "after a move and a resize" "$expected"
    # ...and it comes back there.
    start_program
    wait_for_window
    expect_frame "the next start" "$frame"
    close_window
    expect_file "after the next close" "$expected"
    ;;

  height-and-width-only)
    printf '[Form]\nH=200\nW=300\n' >"$(settings_file)"
    start_program
    wait_for_window
    expect_frame "H and W read" "0 0 300 200"
    close_window
    printf '\xef\xbb\xbf[Form]\nH=200\nW=300\nX=0\nY=0\n\n' >"$expected"
    expect_file "X and Y added after them" "$expected"
    ;;

  other-sections-kept)
    printf '; note\r\n[Other]\r\nkey = value\r\n[form]\r\nx=0x14\r\nExtra=1\r\n' >"$(settings_file)"
    start_program
    wait_for_window
    expect_frame "x read in hexadecimal" "20 0 200 160"
    printf '\xef\xbb\xbf[Other]\nkey=value\n\n[form]\nx=0x14\nExtra=1\n\n' >"$expected"
    expect_file "after the start" "$expected"
    close_window
    printf '\xef\xbb\xbf[Other]\nkey=value\n\n[form]\nX=20\nExtra=1\nY=0\nW=200\nH=160\n\n' >"$expected"
    expect_file "after the close" "$expected"
    ;;

  deleted-while-running)
    form_section 30 40 250 180 >"$(settings_file)"
    start_program
    wait_for_window
    expect_frame "saved bounds" "30 40 250 180"
    rm "$(settings_file)"
    close_window
    form_section 30 40 250 180 >"$expected"
    expect_file "created anew" "$expected"
    ;;

  changed-while-running)
    form_section 30 40 250 180 >"$(settings_file)"
    start_program
    wait_for_window
    expect_frame "saved bounds" "30 40 250 180"
    printf '[Form]\nW=1\nX=2\n[Mine]\na=b\n' >"$(settings_file)"
    close_window
    printf '\xef\xbb\xbf[Form]\nW=250\nX=30\nY=40\nH=180\n\n[Mine]\na=b\n\n' >"$expected"
    expect_file "the other program's keys kept, the four keys the window's" "$expected"
    ;;

  partly-off-the-left-edge)
    form_section -120 300 250 180 >"$(settings_file)"
    start_program
    wait_for_window
    expect_frame "negative X kept" "-120 300 250 180"
    close_window
    form_section -120 300 250 180 >"$expected"
    expect_file "negative X saved" "$expected"
    ;;

  on-no-screen)
    form_section 5000 4000 250 180 >"$(settings_file)"
    start_program
    wait_for_window
    expect_frame "moved onto the primary screen" "0 0 250 180"
    close_window
    form_section 0 0 250 180 >"$expected"
    expect_file "where it was shown" "$expected"
    ;;

  two-monitors)
    # Two monitors side by side, the right one shorter: below it lies desktop that no monitor
    # shows, like a monitor since removed. Only on a private display: the layout is changed.
    [ -n "${WITH_DISPLAY_WM_PID:-}" ] || { echo "SKIP: needs the private display of scripts/with-display.sh"; exit 77; }
    xrandr --setmonitor left 960/254x1080/286+0+0 screen >/dev/null
    xrandr --setmonitor right 960/254x600/159+960+0 none >/dev/null
    while read -r saved shown; do
      form_section ${saved//,/ } >"$(settings_file)"
      start_program
      wait_for_window
      expect_frame "saved at $saved" "${shown//,/ }"
      close_window
      form_section ${shown//,/ } >"$expected"
      expect_file "saved at $saved" "$expected"
    done <<'CASES'
1200,100,250,180 1200,100,250,180
900,700,250,180 900,700,250,180
1200,800,250,180 0,0,250,180
CASES
    ;;

  ctrl-q-saves-nothing)
    printf '[Form]\r\nX=10\r\nY=20\r\n' >"$(settings_file)"
    start_program
    wait_for_window
    expect_frame "saved position" "10 20 200 160"
    printf '\xef\xbb\xbf[Form]\nX=10\nY=20\n\n' >"$expected"
    xdotool windowmove --sync "$window" 400 300
    xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+q
    wait_for_exit
    expect_equal "exit status" 0 "$status"
    expect_file "what the start wrote" "$expected"
    ;;

  *) fail "unknown case: $2" ;;
esac
echo "PASS: geometry, $2"
