#!/usr/bin/env bash
# A script that resizes its window from its own SIZE section runs on a real X server to its end: no
# stack overflow, no sanitizer report, no error, and SIZE ran at least 3000 times.
#
#   self_resize_e2e.sh ROKURO_SCRIPT SCRIPT
set -euo pipefail

e2e_screen=1024x768x24
source "$(dirname "$0")/e2e_common.sh"
tool=$1
script=$2

status=0
timeout 120 "$tool" run "$script" --dump-vars --quit-after 100000 >"$work/out.txt" 2>&1 || status=$?
[[ $status -eq 0 ]] || { cat "$work/out.txt"; fail "the run ended with status $status"; }
no_crash "$work/out.txt"
grep -qx "error=0" "$work/out.txt" || { cat "$work/out.txt"; fail "the run failed"; }
n=$(sed -n 's/^n=//p' "$work/out.txt")
[[ -n "$n" ]] && ((n >= 3000)) || { cat "$work/out.txt"; fail "SIZE ran ${n:-no} times"; }
echo "SIZE ran $n times"
