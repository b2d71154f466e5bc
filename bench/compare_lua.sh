#!/usr/bin/env bash
# The suite of ordinary programs and the editor's mesh builder beside the same algorithms in Lua 5.4,
# measured in one session.
#
#   bench/compare_lua.sh [--rounds N] SCRIPT_BENCH [SCRIPT_BENCH ...]
#
# Each round runs every script_bench given (three repetitions of each program, their median), then
# `lua5.4 programs/suite.lua` and `lua5.4 makechar.lua` once; the rounds alternate so that a change in
# the machine's load falls on all of them alike. Printed: for each program the median over the rounds
# of Lua's CPU time per run and, for each binary, its CPU time per run and its ratio to Lua
# (rokuro / Lua, 1.0 = as fast); then each binary's geometric mean and largest ratio. Several
# binaries (say one built before a change and one after) are compared in the same session.
# Lua 5.4 is only needed for the measurement (apt-get install lua5.4); the product does not use it.
set -euo pipefail

rounds=3
if [[ "${1:-}" == "--rounds" ]]; then
  rounds=$2
  shift 2
fi
if [[ $# -eq 0 ]]; then
  echo "usage: $0 [--rounds N] SCRIPT_BENCH [SCRIPT_BENCH ...]" >&2
  exit 2
fi
here=$(cd "$(dirname "$0")" && pwd)
suite_lua=$here/programs/suite.lua
makechar_lua=${LUA_MAKECHAR:-$here/../../shared/bench/makechar.lua}
[[ -f "$makechar_lua" ]] || makechar_lua=/work/shared/bench/makechar.lua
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
  lua5.4 "$suite_lua" 0.3 | awk -v out="$work/lua" '{ print $2 >> (out "." $1) }'
  lua5.4 "$makechar_lua" 2000 | awk '{ for (i = 1; i <= NF; ++i) if ($(i + 1) == "us") print $i }' >>"$work/lua.MakeChar"
done

programs=$(awk '/^program\("/ { sub(/^program\("/, ""); sub(/".*/, ""); print }' "$suite_lua")
programs="$programs MakeChar"
printf '%-10s %12s' program "Lua us"
index=0
for bench in "$@"; do
  index=$((index + 1))
  printf '   %12s %6s' "[$index] us" ratio
done
printf '\n'
for program in $programs; do
  lua=$(median <"$work/lua.$program")
  printf '%-10s %12.1f' "$program" "$lua"
  index=0
  for bench in "$@"; do
    index=$((index + 1))
    ours=$(median <"$work/$index.$program" 2>/dev/null || echo nan)
    ratio=$(awk -v a="$ours" -v b="$lua" 'BEGIN { print a / b }')
    echo "$ratio" >>"$work/ratios.$index"
    printf '   %12.1f %6.2f' "$ours" "$ratio"
  done
  printf '\n'
done
index=0
for bench in "$@"; do
  index=$((index + 1))
  awk -v name="$bench" -v n="$index" '{ s += log($1); if ($1 > m) m = $1 } END {
    printf "[%d] %s: geometric mean %.2f, largest %.2f (rokuro / Lua, %d programs)\n", n, name, exp(s / NR), m, NR }' \
    "$work/ratios.$index"
done
echo "(medians of $rounds rounds)"
