#!/usr/bin/env bash
# Takes the screenshots of the examples shown in the README: each example on a virtual display, its
# window alone (menu bar included) saved as a compact PNG named after the example.
#
#   example_screenshots.sh ROKURO_SCRIPT EXAMPLES_FOLDER OUTPUT_FOLDER
set -euo pipefail

e2e_screen=1024x768x24
source "$(dirname "$0")/e2e_common.sh"
tool=$(realpath "$1")
examples=$(realpath "$2")
output=$(realpath "$3")

cd "$work"   # a folder of its own to start in
for example in "$examples"/*.rks; do
  name=$(basename "$example" .rks)
  "$tool" run "$example" --quit-after 20000 >/dev/null 2>&1 &
  program=$!
  window=$(timeout 30 xdotool search --sync --onlyvisible --pid "$program" | head -n 1) || fail "$name: no window"
  sleep 1.5
  import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -strip -define png:compression-level=9 "$output/$name.png"
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=
  echo "$output/$name.png"
done
