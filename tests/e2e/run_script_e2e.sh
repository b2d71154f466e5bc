#!/usr/bin/env bash
# Runs a small script with `rokuro-script run` on a virtual display, moves and clicks the real mouse
# with xdotool, and checks from --dump-vars which sections ran with which mouse position.
set -euo pipefail
e2e_screen=1024x768x24
source "$(dirname "$0")/e2e_common.sh"
tool=$1
script=$2
out=$work/out.txt

"$tool" run "$script" --dump-vars --quit-after 12000 >"$out" 2>&1 &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name rokuro-e2e-probe | head -n 1) || true
[[ -n "$window" ]] || fail "the window never appeared"
sleep 0.5
xdotool mousemove --window "$window" 50 60
sleep 0.3
xdotool click 1
sleep 0.3
xdotool mousemove --window "$window" 240 165
sleep 0.3
xdotool click 1
wait "$program"
program=

for line in mx=50 my=60 dx=50 dy=60 go=1 error=0; do
  grep -qx "$line" "$out" || { cat "$out"; fail "expected '$line'"; }
done
