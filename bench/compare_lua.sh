#!/usr/bin/env bash
# The editor's hot path beside the same mesh algorithm in Lua 5.4, measured in one session.
#
#   bench/compare_lua.sh [--rounds N] EDITOR_BENCH [EDITOR_BENCH ...]
#
# Each round runs every editor_bench given (three repetitions, their median) and then
# `lua5.4 makechar.lua` once; the rounds alternate so that a change in the machine's load falls on
# all of them alike. Printed: the medians over the rounds of the CPU time of MakeChar, one drag step
# and AllDraw for each binary, Lua's time per build, and MakeChar's ratio to Lua (1.0 = as fast).
# Several binaries (say one built before a change and one after) are compared in the same session.
# Lua 5.4 is only needed for the measurement (apt-get install lua5.4); the product does not use it.
set -euo pipefail

rounds=5
if [[ "${1:-}" == "--rounds" ]]; then
  rounds=$2
  shift 2
fi
if [[ $# -eq 0 ]]; then
  echo "usage: $0 [--rounds N] EDITOR_BENCH [EDITOR_BENCH ...]" >&2
  exit 2
fi
lua_script=${LUA_MAKECHAR:-$(dirname "$0")/../../shared/bench/makechar.lua}
[[ -f "$lua_script" ]] || lua_script=/work/shared/bench/makechar.lua
command -v lua5.4 >/dev/null || { echo "lua5.4 is not installed (apt-get install lua5.4)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) { print "nan"; exit } print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for ((round = 1; round <= rounds; ++round)); do
  index=0
  for bench in "$@"; do
    index=$((index + 1))
    # Console lines of the aggregates: NAME_median  REAL us  CPU us  ITERATIONS
    "$bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true 2>/dev/null |
      awk -v out="$work/$index" '/_median/ { name = $1; sub(/_median$/, "", name); print $4 >> (out "." name) }'
  done
  lua5.4 "$lua_script" 2000 | awk '{ for (i = 1; i <= NF; ++i) if ($(i + 1) == "us") print $i }' >>"$work/lua"
done

lua=$(median <"$work/lua")
printf 'Lua 5.4 makechar.lua: %.1f us per build (median of %d runs)\n' "$lua" "$rounds"
index=0
for bench in "$@"; do
  index=$((index + 1))
  makechar=$(median <"$work/$index.BM_MakeCharOnly")
  drag=$(median <"$work/$index.BM_DragOneMouseMove")
  alldraw=$(median <"$work/$index.BM_AllDrawOnly")
  printf '%s\n  MakeChar %.1f us (ratio to Lua %.2f)   drag step %.1f us   AllDraw %.1f us\n' \
    "$bench" "$makechar" "$(awk -v a="$makechar" -v b="$lua" 'BEGIN { print a / b }')" "$drag" "$alldraw"
done
