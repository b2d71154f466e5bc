#!/usr/bin/env bash
# The built-in editor's window on a real X server without a window manager, resized 400 times in a
# row and then to 32767 x 32767 and 100000 x 100000: the program lives on, its window stays within
# the largest size it takes, and its peak resident memory stays under BOUND_MB (0: not checked, for
# the sanitizer build, whose own bookkeeping takes memory of its own).
#
#   huge_window_e2e.sh ROKURO BOUND_MB
set -euo pipefail

e2e_screen=1024x768x24
source "$(dirname "$0")/e2e_common.sh"
rokuro=$1
bound_mb=$2

"$rokuro" >"$work/rokuro.log" 2>&1 &
program=$!
main=$(timeout 20 xdotool search --sync --onlyvisible --class rokuro | head -n 1) || fail "no editor window"

# 400 resizes in a row, from one xdotool command chain.
chain=()
for i in $(seq 400); do
  chain+=(windowsize "$main" $((300 + i * 37 % 1500)) $((200 + i * 53 % 1100)))
done
xdotool "${chain[@]}"
echo "400 resizes sent after $((SECONDS - started)) s"
# Succeeds when the window is back within its largest size: a client area of 8192 x 8192 with the
# menu bar above it.
within_largest() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$main")"
  ((WIDTH <= 8192 && HEIGHT <= 8192 + 64))
}
for size in "32767 32767" "100000 100000"; do
  xdotool windowsize "$main" $size
  sleep 1
  poll 60 within_largest || fail "the window stayed at $(xdotool getwindowgeometry "$main" | tail -n 1) after $size"
done

kill -0 "$program" 2>/dev/null || { cat "$work/rokuro.log"; fail "the editor ended"; }
no_crash "$work/rokuro.log"
if grep -E "QPainter::begin" "$work/rokuro.log"; then fail "a painter report in the log"; fi
peak_kb=$(awk '/^VmHWM/ {print $2}' "/proc/$program/status")
echo "peak resident memory $((peak_kb / 1024)) MB (bound ${bound_mb} MB)"
if ((bound_mb > 0 && peak_kb > bound_mb * 1024)); then fail "peak resident memory $((peak_kb / 1024)) MB"; fi
