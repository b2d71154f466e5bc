# What the end-to-end scripts of the built-in editor share: screenshots of its window, its other
# windows, and its start. Sourced after e2e_common.sh, with `rokuro` and `pixels` set.

# Client coordinates where profile point 0 starts.
readonly start_x=140 start_y=340

shot() { import -window "$main" "$work/$1.png"; }

visible_windows() { xdotool search --onlyvisible --class rokuro 2>/dev/null || true; }

# Succeeds when a visible window of the program other than those listed exists; names it in `found`.
new_window() {
  local w
  for w in $(visible_windows); do
    if ! printf '%s\n' "$@" | grep -qx "$w"; then
      found=$w
      return 0
    fi
  done
  return 1
}

# Starts the editor: `main` is its window, (`dx`, `dy`) the offset of the client area in it, found from
# the selected blue marker of point 0 that the first paint shows; the screenshot `before` follows.
start_editor() {
  "$rokuro" >"$work/rokuro.log" 2>&1 &
  program=$!
  main=$(timeout 20 xdotool search --sync --onlyvisible --class rokuro | head -n 1) || fail "no editor window"
  echo "main window $main after $((SECONDS - started)) s"
  found_marker=
  poll 15 first_marker || fail "the selected marker of point 0 never appeared"
  read -r marker_x marker_y <<<"$found_marker"
  dx=$((marker_x - start_x))
  dy=$((marker_y - start_y))
  [[ $dx -eq 0 && $dy -ge 0 && $dy -lt 60 ]] || fail "marker of point 0 at window ($found_marker), not below ($start_x, $start_y)"
  echo "client area at window offset ($dx, $dy)"
  shot before
}
first_marker() {
  shot current
  found_marker=$(python3 "$pixels" markers "$work/current.png" 0 0 299 9999)
  [[ -n "$found_marker" ]]
}
