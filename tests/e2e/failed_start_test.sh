#!/usr/bin/env bash
# A start whose form cannot be built: the two-line report on standard error, status 1,
# no window, nothing on standard output.
# Usage: failed_start_test.sh PROGRAM_WITHOUT_LAYOUT
source "$(dirname "$0")/lib.sh"

install_program "$1" Vorrel
start_program
wait_for_exit
expect_equal "exit status" 1 "$status"
[ ! -s "$work_dir/stdout" ] || fail "standard output is not empty"
expect_report EResNotFound "TForm1 リソースが見つかりません."
echo "PASS: failed start"
