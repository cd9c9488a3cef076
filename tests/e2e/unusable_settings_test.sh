#!/usr/bin/env bash
# A settings file the user cannot read or write, or cannot create, does not stop the start:
# the window opens with what could be read, nothing is reported. Run as an unprivileged user
# (root ignores file permissions), also with a font folder whose cache must first be written.
# Usage: unusable_settings_test.sh PROGRAM CASE
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/geometry_lib.sh"

install_program "$1" Vorrel
# The user may enter the directory and run the program, but not write there.
chmod 755 "$work_dir" "$program"
saved="$work_dir/saved"
form_section 10 20 300 200 >"$saved"

case "$2" in
  directory-not-writable | save-fails-at-close)
    frame="0 0 200 160"
    ;;
  fonts-not-cached)
    # A font folder that has no cache yet, as after a font was installed and before the
    # system's cache was renewed.
    mkdir "$work_dir/fonts"
    cp "$(find /usr/share/fonts -name '*.ttf' -print -quit)" "$work_dir/fonts/"
    chmod -R a+rX "$work_dir/fonts"
    cat >"$work_dir/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <dir>$work_dir/fonts</dir>
</fontconfig>
EOF
    export FONTCONFIG_FILE="$work_dir/fonts.conf"
    frame="0 0 200 160"
    ;;
  read-only-file)
    cp "$saved" "$(settings_file)"
    chmod 444 "$(settings_file)"
    frame="10 20 300 200"
    ;;
  unreadable-file)
    cp "$saved" "$(settings_file)"
    chmod 200 "$(settings_file)"
    frame="0 0 200 160"
    ;;
  directory-in-its-place)
    mkdir "$(settings_file)"
    frame="0 0 200 160"
    ;;
  *) fail "unknown case: $2" ;;
esac

start_unprivileged
wait_for_window
expect_frame "$2" "$frame"
expect_empty_output

if [ "$2" = save-fails-at-close ]; then
  # The close still tries to save; its failure is shown in the message box, a dialog.
  wmctrl -i -c "$window"
  wait_for_message_box
  kill -0 "$program_pid" || fail "the program ended"
  [ ! -e "$(settings_file)" ] || fail "a settings file appeared"
  expect_empty_output
  echo "PASS: unusable settings, $2"
  exit 0
fi
xdotool windowactivate --sync "$window" key --clearmodifiers ctrl+q
wait_for_exit
expect_equal "exit status" 0 "$status"
expect_empty_output
case "$2" in
  directory-not-writable | fonts-not-cached) [ ! -e "$(settings_file)" ] || fail "a settings file appeared" ;;
  read-only-file | unreadable-file) expect_file "unchanged" "$saved" ;;
  directory-in-its-place) [ -d "$(settings_file)" ] || fail "the directory is gone" ;;
esac
echo "PASS: unusable settings, $2"
