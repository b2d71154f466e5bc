#!/usr/bin/env bash
# Drives the built-in editor on a virtual display: drags profile point 0 on the canvas and checks from
# screenshots that its marker moved and the 3D view changed, then opens the source dialog, presses
# the copy button and compares the clipboard byte for byte with the expected generated source.
#
#   editor_e2e.sh ROKURO EXPECTED_SOURCE
#
# EXPECTED_SOURCE is the text the source dialog generates for the initial model once point 0 has
# moved from (140, 340) to (200, 250), with the line ends the clipboard holds here ("\n").
#
# On failure the screenshots are kept and their folder is named.
set -euo pipefail

e2e_screen=1280x800x24
source "$(dirname "$0")/e2e_common.sh"
rokuro=$1
expected=$2
pixels="$(dirname "$0")/screen_pixels.py"
source "$(dirname "$0")/editor_common.sh"

# Client coordinates: where profile point 0 is dragged to, the 3D view.
readonly target_x=200 target_y=250
readonly view_x0=304 view_y0=100 view_x1=791 view_y1=591

# Takes a screenshot and succeeds when the canvas shows exactly one selected marker, at window (x, y).
marker_at() {
  shot current
  [[ "$(python3 "$pixels" markers "$work/current.png" 0 0 299 9999)" == "$1 $2" ]]
}

clipboard() { timeout 5 xclip -o -selection clipboard -t UTF8_STRING 2>/dev/null; }
clipboard_is_sentinel() { [[ "$(clipboard || true)" == rokuro-e2e-sentinel ]]; }
clipboard_replaced() { ! clipboard_is_sentinel; }

start_editor

xdotool mousemove --window "$main" $((start_x + dx)) $((start_y + dy))
sleep 0.3
xdotool mousedown 1
sleep 0.3
for step in 1 2 3; do
  xdotool mousemove --window "$main" $((start_x + dx + (target_x - start_x) * step / 3)) \
    $((start_y + dy + (target_y - start_y) * step / 3))
  sleep 0.3
done
xdotool mouseup 1

poll 15 marker_at $((target_x + dx)) $((target_y + dy)) ||
  fail "after the drag the selected marker is at window ($(python3 "$pixels" markers "$work/current.png" 0 0 299 9999)), expected ($((target_x + dx)), $((target_y + dy)))"
shot after
changed=$(python3 "$pixels" changed "$work/before.png" "$work/after.png" \
  $((view_x0 + dx)) $((view_y0 + dy)) $((view_x1 + dx)) $((view_y1 + dy)))
echo "3D view: $changed pixels changed"
((changed > 1000)) || fail "the 3D view hardly changed ($changed pixels)"

# A sentinel on the clipboard shows when the copy has replaced it.
printf rokuro-e2e-sentinel | xclip -i -selection clipboard >/dev/null 2>&1
poll 5 clipboard_is_sentinel || fail "xclip cannot set the clipboard"

# The button that opens the source dialog, at client (560, 14) with size 140 x 20.
xdotool mousemove --window "$main" $((560 + 70 + dx)) $((14 + 10 + dy)) click 1
found=
poll 15 new_window "$main" || fail "the source dialog did not open"
dialog=$found
echo "source dialog $dialog after $((SECONDS - started)) s"
import -window "$dialog" "$work/dialog.png"

# The copy button at the dialog's client (2, 2), size 80 x 20; a dialog has no menu bar.
sleep 0.5
xdotool mousemove --window "$dialog" 42 12 click 1
poll 15 clipboard_replaced || fail "the copy button left the clipboard unchanged"
clipboard >"$work/clipboard.txt"
if ! cmp -s "$expected" "$work/clipboard.txt"; then
  diff -u "$expected" "$work/clipboard.txt" | cat -A | head -n 40 || true
  fail "the clipboard differs from $expected"
fi
echo "clipboard matches ($(wc -c <"$work/clipboard.txt") bytes)"

poll 10 new_window "$main" "$dialog" || fail "no message box after the copy"
echo "passed"
