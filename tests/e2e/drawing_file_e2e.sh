#!/usr/bin/env bash
# Opens a damaged drawing-data file in the built-in editor on a virtual display, through its File menu
# and the real file dialog: a message box says the file is no drawing, and once it is answered the
# editor still runs with the drawing on its screen unchanged.
#
#   drawing_file_e2e.sh ROKURO
#
# On failure the screenshots are kept and their folder is named.
set -euo pipefail

e2e_screen=1280x800x24
source "$(dirname "$0")/e2e_common.sh"
rokuro=$1
pixels="$(dirname "$0")/screen_pixels.py"
source "$(dirname "$0")/editor_common.sh"

# Client coordinates: the canvas and the 3D view.
readonly canvas_x0=8 canvas_y0=100 canvas_x1=296 canvas_y1=586
readonly view_x0=304 view_y0=100 view_x1=791 view_y1=591

readonly open_title="作図データを開く"  # the open dialog's and the message box's

alive() { kill -0 "$program" 2>/dev/null; }

# Succeeds when a visible window of the program titled $1, other than those listed after it, exists;
# names it in `found`. (The menu's pop-up is a window of the program too, without a title.)
titled_window() {
  local title=$1 w
  shift
  found=
  for w in $(visible_windows); do
    if ! printf '%s\n' "$@" | grep -qx "$w" && [[ "$(xdotool getwindowname "$w" 2>/dev/null)" == "$title" ]]; then
      found=$w
      return 0
    fi
  done
  return 1
}
gone() { ! xdotool getwindowname "$1" >/dev/null 2>&1 || ! visible_windows | grep -qx "$1"; }

# Keys go by the test extension to the window under the pointer (the display has no window manager
# to give the focus): the pointer goes to the middle of a window before it is typed into.
point_into() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --window "$1" $((WIDTH / 2)) $((HEIGHT / 2))
  sleep 0.3
}

# Opens the File menu's first item and answers the file dialog with `path`; names the dialog.
open_through_menu() {
  local path=$1
  xdotool mousemove --window "$main" 20 $((dy / 2)) click 1  # the menu bar's first menu
  sleep 0.5
  xdotool key o
  poll 15 titled_window "$open_title" "$main" || fail "no file dialog after the menu item"
  file_dialog=$found
  sleep 0.5
  point_into "$file_dialog"
  xdotool key ctrl+a
  xdotool type --delay 20 "$path"
  xdotool key Return
  poll 15 gone "$file_dialog" || fail "the file dialog did not close for $path"
}

start_editor

# 85 bytes of 0xFF: no drawing.
head -c 85 /dev/zero | tr '\0' '\377' >"$work/damaged.dat"
open_through_menu "$work/damaged.dat"
poll 15 titled_window "$open_title" "$main" "$file_dialog" || fail "no message box for the damaged file"
box=$found
echo "message box $box"
alive || fail "the editor ended"
point_into "$box"
xdotool key Return
poll 15 gone "$box" || fail "the message box did not close"
sleep 0.5
alive || fail "the editor ended after the message box"
shot after
for area in "canvas $canvas_x0 $canvas_y0 $canvas_x1 $canvas_y1" "view $view_x0 $view_y0 $view_x1 $view_y1"; do
  read -r name x0 y0 x1 y1 <<<"$area"
  changed=$(python3 "$pixels" changed "$work/before.png" "$work/after.png" $((x0 + dx)) $((y0 + dy)) $((x1 + dx)) $((y1 + dy)))
  [[ $changed -eq 0 ]] || fail "the $name changed in $changed pixels after the damaged file"
done
echo "drawing unchanged after the damaged file"
echo "passed"
