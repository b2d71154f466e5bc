#!/usr/bin/env bash
# A packed program on its own: `rokuro-script pack` makes one file of the clock example, which is moved
# into an empty folder and started there on a virtual display with an almost empty environment. Its
# window must appear under the example's caption and show the clock (the red centre of the hands).
#
#   pack_e2e.sh ROKURO_SCRIPT EXAMPLE
set -euo pipefail

e2e_screen=1024x768x24
source "$(dirname "$0")/e2e_common.sh"
tool=$1
example=$2

"$tool" pack "$example" -o "$work/clock" || fail "pack refused $example"
mkdir "$work/empty"
mv "$work/clock" "$work/empty/clock"

cd "$work/empty"
env -i PATH=/usr/bin:/bin HOME="$work/empty" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" \
  QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ./clock >"$work/output.txt" 2>&1 &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^rokuro clock$" | head -n 1) || true
[[ -n "$window" ]] || fail "the packed program's window never appeared: $(cat "$work/output.txt")"

# The face is drawn by INIT; the hands' red centre sits at (150, 150) of the window.
centre_is_red() {
  import -window "$window" "$work/shot.png"
  [[ "$(convert "$work/shot.png" -format '%[pixel:p{150,150}]' info:)" =~ ^(red|srgb\(255,0,0\))$ ]]
}
poll 10 centre_is_red || fail "the window does not show the clock: $(cat "$work/output.txt")"
