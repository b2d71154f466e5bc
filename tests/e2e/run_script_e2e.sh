#!/usr/bin/env bash
# Runs a small script with `rokuro-script run` on a virtual display, moves and clicks the real mouse
# with xdotool, and checks from --dump-vars which sections ran with which mouse position.
set -euo pipefail
tool=$1
script=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT

xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$0" run "$1" --dump-vars --quit-after 12000 > "$2" 2>&1 &
  run=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --name rokuro-e2e-probe | head -n 1)
  if [[ -z "$window" ]]; then echo "the window never appeared"; kill "$run"; exit 1; fi
  sleep 0.5
  xdotool mousemove --window "$window" 50 60
  sleep 0.3
  xdotool click 1
  sleep 0.3
  xdotool mousemove --window "$window" 240 165
  sleep 0.3
  xdotool click 1
  wait "$run"
' "$tool" "$script" "$out"

fail=0
expect() {
  if ! grep -qx "$1" "$out"; then
    echo "expected line '$1'"
    fail=1
  fi
}
expect "mx=50"
expect "my=60"
expect "dx=50"
expect "dy=60"
expect "go=1"
expect "error=0"
if [[ $fail -ne 0 ]]; then
  echo "--- output:"
  cat "$out"
  exit 1
fi
