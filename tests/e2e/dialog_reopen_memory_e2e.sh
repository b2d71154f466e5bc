#!/usr/bin/env bash
# A dialog reopened at once after `end` from its own TIMER, for SECONDS on a real X server: the
# program keeps reopening it, and its resident memory stays flat: at the end at most 10 % and 4 MB
# above what it held after the first quarter of the run. BOUND_CHECK 0 skips the memory figure (the
# sanitizer build's quarantine of freed blocks grows by design) and keeps the rest.
#
#   dialog_reopen_memory_e2e.sh ROKURO_SCRIPT SECONDS BOUND_CHECK
set -euo pipefail

e2e_screen=1024x768x24
source "$(dirname "$0")/e2e_common.sh"
tool=$1
seconds=$2
check_bound=$3

printf '%s' 'CREATE{SetTimer(2);n=0;}TIMER{n=n+1;DlgBox("D");}' \
  'DCREATE{SetTimer(1);CreateControl(0,"b","B",0,0,20,20);}DTIMER{end;}' >"$work/reopen.rks"
"$tool" run "$work/reopen.rks" --dump-vars --quit-after $((seconds * 1000)) >"$work/out.txt" 2>"$work/err.txt" &
program=$!

resident_kb() { awk '/^VmRSS/ {print $2}' "/proc/$program/status"; }
sleep $((seconds / 4))
first_kb=$(resident_kb)
sleep $((seconds - seconds / 4 - 2))
last_kb=$(resident_kb)
status=0
wait "$program" || status=$?
program=
((status == 0)) || { cat "$work/err.txt"; fail "status $status"; }
no_crash "$work/err.txt"
opened=$(sed -n 's/^n=//p' "$work/out.txt")
echo "dialog opened ${opened:-?} times; resident memory ${first_kb} kB after $((seconds / 4)) s, ${last_kb} kB after $((seconds - 2)) s"
((${opened:-0} >= 100)) || fail "the dialog was opened only ${opened:-0} times"
if ((check_bound && last_kb > first_kb * 110 / 100 + 4096)); then fail "resident memory grew from $first_kb kB to $last_kb kB"; fi
