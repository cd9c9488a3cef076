#!/usr/bin/env bash
# Something at the settings path that is no settings file: a FIFO held open by a writer, a link
# to an endless device, a file far above the size limit. The start neither hangs nor floods
# memory: the window appears with the default frame and nothing is reported. The close reports
# the unreadable file in the message box and ends with status 1 once it is dismissed. Whatever
# stood at the path stays exactly as it was.
# Usage: hostile_settings_test.sh PROGRAM CASE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/geometry_lib.sh"

install_program "$1" Vorrel
path="$(settings_file)"
sentinel="bytes for another reader"
# Far more than the clock needs with its settings ignored (about 30 MB, 60 MB built with
# AddressSanitizer, which once briefly showed 220 MB on a loaded machine), far less than a
# flood: reading the 200 MB file whole took 1.35 GB, and a link to /dev/zero has no end.
memory_bound_kib=$((512 * 1024))

# put_fifo_held_open: a FIFO that this shell holds open for reading and writing (so it has a
# writer for as long as the test runs), with bytes waiting in it.
put_fifo_held_open() {
  mkfifo "$path"
  exec 3<>"$path"
  printf '%s' "$sentinel" >&3
}

# expect_untouched: what the case put at the path is still there, as it was.
expect_untouched() {
  case "$1" in
    fifo-held-open | fifo-put-while-running)
      [ -p "$path" ] || fail "the FIFO is gone"
      local waiting=""
      read -r -t 2 -N "${#sentinel}" -u 3 waiting || true
      expect_equal "the bytes waiting in the FIFO" "$sentinel" "$waiting"
      ;;
    link-to-dev-zero)
      expect_equal "the link" /dev/zero "$(readlink "$path")"
      ;;
    too-large)
      expect_equal "size, inode and time of the large file" "$large_stat" "$(stat -c '%s %i %y' "$path")"
      expect_equal "content of the large file" "$large_sum" "$(md5sum <"$path")"
      ;;
  esac
}

resident_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$program_pid/status" 2>/dev/null || echo 0; }

# wait_for_window_within_memory: as wait_for_window, but gives up as soon as the program holds
# more than the bound, so that a program flooding its memory cannot take the machine with it.
wait_for_window_within_memory() {
  wait_until "no window appeared" window_shown_within_memory
  wait_for_window
}

window_shown_within_memory() {
  [ "$(resident_kib)" -lt "$memory_bound_kib" ] || fail "the program holds $(resident_kib) KiB"
  program_window_shown
}

frame="0 0 200 160"
case "$2" in
  fifo-held-open) put_fifo_held_open ;;
  link-to-dev-zero) ln -s /dev/zero "$path" ;;
  too-large)
    # The saved bounds, then zeros up to 200 MB (a sparse file): not one value may be taken.
    form_section 10 20 300 200 >"$path"
    truncate -s 200M "$path"
    large_stat="$(stat -c '%s %i %y' "$path")"
    large_sum="$(md5sum <"$path")"
    ;;
  fifo-put-while-running)
    form_section 10 20 300 200 >"$path"
    frame="10 20 300 200"
    ;;
  *) fail "unknown case: $2" ;;
esac

start_program
wait_for_window_within_memory
expect_frame "$2" "$frame"
resident="$(resident_kib)"
[ "$resident" -lt "$memory_bound_kib" ] || fail "the running clock holds $resident KiB"
expect_empty_output
if [ "$2" = fifo-put-while-running ]; then
  rm "$path"
  put_fifo_held_open
else
  expect_untouched "$2"
  # Put the bytes back for the check after the close.
  [ "$2" != fifo-held-open ] || printf '%s' "$sentinel" >&3
fi

# The close button: the save cannot read the file, so the message box reports it.
wmctrl -i -c "$window"
wait_for_message_box
xdotool windowactivate --sync "$dialog" key --clearmodifiers Return
wait_for_exit
expect_equal "exit status after the message box" 1 "$status"
expect_empty_output
expect_untouched "$2"
echo "PASS: hostile settings, $2"
