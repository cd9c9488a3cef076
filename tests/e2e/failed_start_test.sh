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

report="$(cat "$work_dir/stderr")"
pattern=$'^EResNotFound がモジュール Vorrel の [0-9A-F]{8} で発生しました。\r\nTForm1 リソースが見つかりません\\.\r$'
[[ "$report" =~ $pattern ]] || fail "unexpected report: $(od -c "$work_dir/stderr" | head -20)"
# Exactly two CRLF-ended lines, nothing more.
expect_equal "report lines" 2 "$(grep -c $'\r$' "$work_dir/stderr")"
expect_equal "report ends with CRLF" "0d0a" "$(tail -c 2 "$work_dir/stderr" | od -An -tx1 | tr -d ' \n')"
echo "PASS: failed start"
