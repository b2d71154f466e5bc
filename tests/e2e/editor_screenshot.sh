#!/usr/bin/env bash
# Takes the editor screenshot shown in the README: the built-in editor on a virtual display, its view
# turned a little with the rotation bar, the window alone saved as a compact PNG.
#
#   editor_screenshot.sh ROKURO OUTPUT.png
set -euo pipefail

e2e_screen=1280x800x24
source "$(dirname "$0")/e2e_common.sh"
rokuro=$1
output=$2
shot=$work/shot.png

"$rokuro" >/dev/null 2>&1 &
program=$!
main=$(timeout 30 xdotool search --sync --onlyvisible --class rokuro | head -n 1)
# Painted once the selected point's blue marker shows on the canvas.
for _ in $(seq 100); do
  import -window "$main" "$shot"
  [[ -n "$(python3 "$(dirname "$0")/screen_pixels.py" markers "$shot" 0 0 299 9999)" ]] && break
  sleep 0.2
done
# The menu bar's height: the client area starts where the window is taller than the 600 asked for.
menu=$(($(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x//p') - 600))
# The right arrow of the Y rotation bar (client 628,64, size 90 x 16).
for _ in $(seq "${ROKURO_SCREENSHOT_TURNS:-20}"); do
  xdotool mousemove --window "$main" $((628 + 90 - 6)) $((64 + 8 + menu)) click 1
  sleep 0.2
done
sleep 1
import -window "$main" "$shot"
convert "$shot" -strip -define png:compression-level=9 "$output"
