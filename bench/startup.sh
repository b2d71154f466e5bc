#!/usr/bin/env bash
# Start-up cost, side by side with a bare Qt window: the time from starting a program to its first
# mapped window on an X server of its own (Xvfb, no window manager) and the CPU time it took to get
# there (all its threads, user and system: less disturbed by a busy machine), its peak resident memory
# (VmHWM), resident and proportional set (smaps_rollup) and mapped shared objects a moment after that.
# Run by hand, not in CI.
#
#   bench/startup.sh [--rounds N] [--settle MS] [--before DIR] [BUILD_DIR]
#
# BUILD_DIR (default: build) must hold bin/rokuro, bin/rokuro-script, bin/bare_window and
# bin/first_map (cmake --build BUILD_DIR --target rokuro rokuro-script bare_window first_map).
# --before DIR adds the rokuro and rokuro-script found in DIR (an older build, say) as programs of
# their own, so that a change is measured against the same baseline in the same run. The programs
# are run in turn, round after round, so that a busy machine slows them all alike; figures are
# medians, and each program's ratio is to the bare window's median. Each program's mapped shared
# objects of the last round are written to OUT (default: startup-maps/ in the current folder).
set -euo pipefail

rounds=11
settle=300
before=""
out=startup-maps
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --settle) settle=$2; shift 2 ;;
    --before) before=$2; shift 2 ;;
    --out) out=$2; shift 2 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
build=${1:-build}
for file in bin/rokuro bin/rokuro-script bin/bare_window bin/first_map; do
  [[ -x $build/$file ]] || { echo "missing $build/$file" >&2; exit 2; }
done

work=$(mktemp -d)
mkdir -p "$out"
export XDG_RUNTIME_DIR=$work
chmod 700 "$work"
# Three lines: a window of its own size, a variable, an event.
cat > "$work/three.rks" <<'SCRIPT'
CREATE{SetWinSize(320,240);}
INIT{clicks=0;}
LBUTTONDOWN{clicks=clicks+1;}
SCRIPT

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
unset QT_QPA_PLATFORM

# name | command
programs=(
  "bare|$build/bin/bare_window"
  "run|$build/bin/rokuro-script run $work/three.rks"
  "file|$build/bin/rokuro $work/three.rks"
  "editor|$build/bin/rokuro"
)
if [[ -n $before ]]; then
  programs+=(
    "run-before|$before/rokuro-script run $work/three.rks"
    "file-before|$before/rokuro $work/three.rks"
    "editor-before|$before/rokuro"
  )
fi

results=$work/results
: > "$results"
for round in $(seq "$rounds"); do
  for entry in "${programs[@]}"; do
    name=${entry%%|*}
    read -r -a command <<< "${entry#*|}"
    line=$("$build/bin/first_map" "$settle" "$out/$name.txt" -- "${command[@]}" 2>/dev/null) || {
      echo "$name did not map a window" >&2; exit 1; }
    echo "$name $line" >> "$results"
  done
  echo "round $round of $rounds" >&2
done

# Medians per program, and each beside the bare window's.
awk '
  function median(list, n,   sorted, i, j, t) {
    for (i = 1; i <= n; i++) sorted[i] = list[i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && sorted[j-1] > sorted[j]; j--) { t = sorted[j]; sorted[j] = sorted[j-1]; sorted[j-1] = t }
    return n % 2 ? sorted[(n+1)/2] : (sorted[n/2] + sorted[n/2+1]) / 2
  }
  {
    name = $1; if (!(name in count)) order[++names] = name
    k = ++count[name]
    for (f = 2; f <= NF; f++) { split($f, kv, "="); value[name, kv[1], k] = kv[2] }
  }
  END {
    split("ms cpu_ms hwm_kib rss_kib pss_kib libs", keys, " ")
    for (i = 1; i <= names; i++) {
      name = order[i]
      for (q = 1; q <= 6; q++) {
        delete list
        for (k = 1; k <= count[name]; k++) list[k] = value[name, keys[q], k]
        med[name, keys[q]] = median(list, count[name])
      }
    }
    printf "%-14s %9s %7s %9s %7s %10s %7s %10s %10s %5s\n", "program", "first map", "×bare", "CPU", "×bare", "VmHWM MiB", "×bare", "Rss MiB", "Pss MiB", "libs"
    for (i = 1; i <= names; i++) {
      name = order[i]
      printf "%-14s %6.1f ms %7.2f %6.1f ms %7.2f %10.1f %7.2f %10.1f %10.1f %5d\n", name, med[name, "ms"], med[name, "ms"] / med["bare", "ms"],
             med[name, "cpu_ms"], med[name, "cpu_ms"] / med["bare", "cpu_ms"],
             med[name, "hwm_kib"] / 1024, med[name, "hwm_kib"] / med["bare", "hwm_kib"],
             med[name, "rss_kib"] / 1024, med[name, "pss_kib"] / 1024, med[name, "libs"]
    }
  }' "$results"
echo "mapped shared objects: $out/<program>.txt" >&2
