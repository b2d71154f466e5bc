#!/usr/bin/env bash
# Types a plain letter and then a compose sequence (Multi_key . .) into a script's window on a
# virtual display, through Qt's compose input method: the letter and the composed "…" (code page 932
# 81 63) must each arrive as one CHARDOWN, not the two full stops that make it.
#
#   compose_e2e.sh ROKURO-SCRIPT compose.rks
set -euo pipefail
export LC_ALL=C.UTF-8 QT_IM_MODULE=compose
e2e_screen=1024x768x24
source "$(dirname "$0")/e2e_common.sh"
tool=$1
script=$2

setxkbmap -option compose:menu  # the Menu key is the compose key
"$tool" run "$script" --dump-vars --quit-after 20000 >"$work/out.txt" 2>&1 &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name rokuro-e2e-compose | head -n 1) || true
[[ -n "$window" ]] || fail "the window never appeared"
xdotool windowfocus --sync "$window"
sleep 0.5
xdotool key --delay 100 a Multi_key period period
wait "$program"
program=

for line in n=2 first=97 last=33123 error=0; do
  grep -qx "$line" "$work/out.txt" || { cat "$work/out.txt"; fail "expected '$line'"; }
done
