#!/usr/bin/env bash
# Dialogs that close while a box they own is open, on a real X server: `end` from the dialog's TIMER
# while a message box or a file dialog opened from one of its controls waits, and Return pressed on
# the error boxes of a failing dialog INIT. Every run ends with the outcome it should have, and
# nothing on standard error from a crash or a sanitizer.
#
#   dialog_close_e2e.sh ROKURO_SCRIPT
set -euo pipefail

e2e_screen=1024x768x24
source "$(dirname "$0")/e2e_common.sh"
tool=$1

expect_line() { grep -qx "$2" "$1" || fail "expected '$2' in $(basename "$1")"; }

# `end` from the dialog's TIMER while the box waits: the box closes with the dialog, the section goes
# on; --quit-after then ends the program.
for box in 'MessBox("hold","MB",0,0)' 'FileNameDlgR("hold","",1)'; do
  printf '%s' 'CREATE{}INIT{k=0;DlgBox("A");SetEditText("AE","x");}ACREATE{SetTimer(200);CreateControl(101,"","AE",0,0,100,20);}' \
    'ATIMER{end;}AE{if(k==0){k=1;'"$box"';after=1;}}' >"$work/ended.rks"
  status=0
  timeout 60 "$tool" run "$work/ended.rks" --dump-vars --quit-after 3000 >"$work/ended.out" 2>"$work/ended.err" || status=$?
  no_crash "$work/ended.err"
  ((status == 0)) || { cat "$work/ended.err"; fail "$box: status $status"; }
  expect_line "$work/ended.out" "after=1"
  expect_line "$work/ended.out" "error=0"
done

# A failing dialog INIT, its MOVE reporting again: Return on every error box. The dialog closes with
# the second box; a section lookup that finds nothing may clear the error before the main window
# reports, so --quit-after ends what is left.
for close in '' 'CLOSE{}'; do
  printf '%s' 'INIT{DlgBox("A");}AINIT{q=zz;}AMOVE{}'"$close" >"$work/failed.rks"
  "$tool" run --no-check "$work/failed.rks" --dump-vars --quit-after 5000 >"$work/failed.out" 2>"$work/failed.err" &
  program=$!
  answered=0
  while kill -0 "$program" 2>/dev/null; do
    for w in $(xdotool search --onlyvisible --name '^TAV Error$' 2>/dev/null || true); do
      xdotool windowfocus --sync "$w" 2>/dev/null || continue
      xdotool key Return
      answered=$((answered + 1))
      sleep 0.3
    done
    sleep 0.1
  done
  status=0
  wait "$program" || status=$?
  program=
  no_crash "$work/failed.err"
  ((status == 1)) || { cat "$work/failed.err"; fail "failing INIT$close: status $status after $answered answers"; }
  ((answered >= 1)) || fail "failing INIT$close: no error box was answered"
  grep -q "error 4 in AINIT: q=zz" "$work/failed.err" || fail "failing INIT$close: no failure line"
done
