#!/usr/bin/env bash
# A packed program on its own: `rokuro-script pack` makes one file of the clock example, which is moved
# into an empty folder and started there on a virtual display with an almost empty environment. Its
# window must appear under the example's caption and show the clock (the red centre of the hands).
#
#   pack_e2e.sh ROKURO-SCRIPT EXAMPLE.rks
set -euo pipefail

if [[ "${1:-}" != --inside ]]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" --inside "$@"
fi
tool=$2
example=$3
work=$(mktemp -d)
program=
finish() {
  if [[ -n "$program" ]]; then kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

"$tool" pack "$example" -o "$work/clock"
mkdir "$work/empty"
mv "$work/clock" "$work/empty/clock"

cd "$work/empty"
env -i PATH=/usr/bin:/bin HOME="$work/empty" DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" \
  QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 ./clock >"$work/output.txt" 2>&1 &
program=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name "^rokuro clock$" | head -n 1 || true)
if [[ -z "$window" ]]; then
  echo "the packed program's window never appeared"
  cat "$work/output.txt"
  exit 1
fi

# The face is drawn by INIT; the hands' red centre sits at (150, 150) of the window.
for _ in $(seq 50); do
  import -window "$window" "$work/shot.png"
  centre=$(convert "$work/shot.png" -crop 1x1+150+150 -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1)
  [[ "$centre" == "#FF0000" ]] && exit 0
  sleep 0.2
done
echo "the window does not show the clock (its centre is $centre)"
cat "$work/output.txt"
exit 1
