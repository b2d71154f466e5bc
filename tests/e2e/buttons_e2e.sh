#!/usr/bin/env bash
# A toolbar of bitmap buttons on a virtual display, driven with xdotool: a resting mouse opens the
# tooltip after a second (its window found, measured and read from the screen) and it closes itself
# after eight; a press shows the sunken face; a click runs the button's section, a press dragged off
# runs nothing; the last click ends the script, whose variables are then checked.
#
#   buttons_e2e.sh ROKURO_SCRIPT SCRIPT
set -euo pipefail

e2e_screen=1024x768x24
source "$(dirname "$0")/e2e_common.sh"
tool=$1
script=$2

# The colour of one screen pixel as "r,g,b".
pixel() {
  import -window root -crop "1x1+$1+$2" "$work/pixel.png"
  convert "$work/pixel.png" -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:
}

# Visible windows of the program other than the main one, as "id WIDTHxHEIGHT+X+Y".
other_windows() {
  local w
  for w in $(xdotool search --onlyvisible --class rokuro-script 2>/dev/null || true); do
    [[ "$w" == "$main" ]] && continue
    eval "$(xdotool getwindowgeometry --shell "$w")"
    echo "$w ${WIDTH}x${HEIGHT}+${X}+${Y}"
  done
}
tooltip_shown() { [[ -n "$(other_windows)" ]]; }
tooltip_gone() { [[ -z "$(other_windows)" ]]; }

"$tool" run "$script" --dump-vars --quit-after 60000 >"$work/output.txt" 2>&1 &
program=$!
main=$(timeout 30 xdotool search --sync --onlyvisible --name rokuro-e2e-buttons | head -n 1) || fail "no window"
[[ -n "$main" ]] || fail "no window"
xdotool windowfocus --sync "$main"
eval "$(xdotool getwindowgeometry --shell "$main")"
left=$X top=$Y
sleep 0.5

# The raised faces: white top-left, black bottom-right corner; the floppy disk's blue inside Save.
[[ "$(pixel $((left + 20)) $((top + 20)))" == 255,255,255 ]] || fail "Save is not raised"
[[ "$(pixel $((left + 59)) $((top + 59)))" == 0,0,0 ]] || fail "Save has no dark corner"
[[ "$(pixel $((left + 20 + 10)) $((top + 20 + 15)))" == 0,0,128 ]] || fail "no floppy disk on Save"
[[ "$(pixel $((left + 120 + 20)) $((top + 20 + 10)))" == 255,0,0 ]] || fail "no red box on Quit"

# Resting on Save: its tooltip, 4 bytes x 6 + 12 by 12 + 4 pixels, 8 right of and 24 below the mouse.
mouse_x=$((left + 35)) mouse_y=$((top + 35))
xdotool mousemove "$((mouse_x - 3))" "$((mouse_y - 3))"
sleep 0.1
xdotool mousemove "$mouse_x" "$mouse_y"
hovered=$SECONDS
poll 5 tooltip_shown || fail "no tooltip"
shown_after=$((SECONDS - hovered))
read -r tip geometry <<<"$(other_windows)"
expected="36x16+$((mouse_x + 8))+$((mouse_y + 24))"
[[ "$geometry" == "$expected" ]] || fail "tooltip at $geometry, expected $expected"
((shown_after <= 2)) || fail "the tooltip took $shown_after s"
tip_x=$((mouse_x + 8)) tip_y=$((mouse_y + 24))
import -window root -crop "36x16+$tip_x+$tip_y" "$work/tooltip.png"
[[ "$(pixel $tip_x $((tip_y + 8)))" == 0,0,0 ]] || fail "no black outline"
[[ "$(pixel $((tip_x + 3)) $((tip_y + 8)))" == 255,255,255 ]] || fail "not white inside"
[[ "$(pixel $((tip_x + 18)) $((tip_y + 15)))" == 0,0,0 ]] || fail "no outline at the bottom"
# The caption: some black inside the rectangle.
ink=$(convert "$work/tooltip.png" +repage -crop 24x12+6+2 -threshold 50% -negate -format '%[fx:int(mean*w*h)]' info:)
((ink > 5)) || fail "no caption in the tooltip ($ink dark pixels)"
[[ "$(xdotool getwindowfocus)" == "$main" ]] || fail "the tooltip took the focus"

# It closes itself eight seconds after it opened, nine after the mouse came to rest.
poll 12 tooltip_gone || fail "the tooltip stayed"
lifetime=$((SECONDS - hovered))
((lifetime >= 8 && lifetime <= 11)) || fail "the tooltip went $lifetime s after the mouse came to rest"

# Press on Save: sunken; release: raised again and Save runs.
xdotool mousedown 1
sleep 0.3
[[ "$(pixel $((left + 20)) $((top + 20)))" == 0,0,0 ]] || fail "Save is not sunken while pressed"
xdotool mouseup 1
sleep 0.3
[[ "$(pixel $((left + 20)) $((top + 20)))" == 255,255,255 ]] || fail "Save is not raised after the click"

# Press on Open and drag off before releasing: Open does not run.
xdotool mousemove "$((left + 90))" "$((top + 40))"
sleep 0.2
xdotool mousedown 1
sleep 0.2
xdotool mousemove "$((left + 90))" "$((top + 150))"
sleep 0.2
xdotool mouseup 1
sleep 0.2
[[ "$(pixel $((left + 70)) $((top + 20)))" == 255,255,255 ]] || fail "Open is not raised after the drag"

# Quit ends the script.
xdotool mousemove "$((left + 140))" "$((top + 40))"
sleep 0.2
xdotool click 1
wait "$program" || true
program=

for line in "saved=1" "opened=0" "error=0"; do
  grep -qx "$line" "$work/output.txt" || fail "expected '$line' in the output: $(tr '\n' ' ' <"$work/output.txt")"
done
echo "tooltip after ${shown_after} s, gone after ${lifetime} s"
