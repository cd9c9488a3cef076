#!/usr/bin/env bash
# Figures, not a test: starts and closes the real program many times without moving its
# window, and says whether the frame and the settings file are still exactly what the first
# close left (no creep by a title bar or a border), and how long a cycle takes.
#
# Usage: scripts/with-display.sh bash bench/geometry_cycles.sh PATH/TO/Vorrel [CYCLES]
#        (default: 100 cycles)
source "$(dirname "$0")/../tests/e2e/lib.sh"
source "$(dirname "$0")/../tests/e2e/geometry_lib.sh"

install_program "$1" Vorrel
cycles="${2:-100}"
# Somewhere other than the defaults, so that a drift in either direction would show.
form_section 37 53 311 207 >"$(settings_file)"

first_frame=""
first_file="$work_dir/first"
changed_frames=0
changed_files=0
start_ns="$(date +%s%N)"
for cycle in $(seq "$cycles"); do
  start_program
  wait_for_window
  frame="$(wait_for_steady_frame)"
  wmctrl -i -c "$window"
  wait_for_exit
  if [ -z "$first_frame" ]; then
    first_frame="$frame"
    cp "$(settings_file)" "$first_file"
  else
    [ "$frame" = "$first_frame" ] || changed_frames=$((changed_frames + 1))
    cmp -s "$first_file" "$(settings_file)" || changed_files=$((changed_files + 1))
  fi
done
end_ns="$(date +%s%N)"

echo "cycles:                     $cycles"
echo "first frame:                $first_frame"
echo "last frame:                 $frame"
echo "cycles with another frame:  $changed_frames"
echo "cycles with another file:   $changed_files"
echo "file identical at the end:  $(cmp -s "$first_file" "$(settings_file)" && echo yes || echo no)"
echo "ms per start/close cycle:   $(((end_ns - start_ns) / cycles / 1000000))"
echo "(a cycle includes waiting until the frame is the same twice, 0.2 s apart)"
