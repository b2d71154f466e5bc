#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz (clang, libFuzzer with address and undefined-behaviour
# sanitizers) in build-fuzz and runs each for SECONDS (default 60), one after another, from its seeds
# and what earlier runs kept. Crash inputs are kept in build-fuzz/crashes/<target>/; the script fails
# when a target crashed. A table of executions and coverage (edges) closes the run; running totals
# of executions are kept in build-fuzz/stats/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

seconds=${1:-60}
shift || true
# Target and the longest input it is given.
declare -A maxLength=(
  [engine]=4096 [bmp]=4096 [picture]=4096 [pack_file]=512 [drawing_file]=128
  [wave_length]=1024 [midi_length]=2048 [cp932]=512 [edit_positions]=1024 [attached_script]=4096
)
targets=(engine bmp picture pack_file drawing_file wave_length midi_length cp932 edit_positions attached_script)
[[ $# -gt 0 ]] && targets=("$@")

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DROKURO_FUZZ=ON \
  "${launcher[@]}" >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null

root=$PWD
out=$root/build-fuzz
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1
# Scratch files on a memory file system when there is one: the file targets sync what they save.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm

failed=()
summary=()
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target" "$out/crashes/$target" "$out/logs" "$out/stats"
  log=$out/logs/$target.log
  options=(-max_total_time="$seconds" -max_len="${maxLength[$target]}" -timeout=20 -rss_limit_mb=3072
           -print_final_stats=1 -artifact_prefix="$out/crashes/$target/")
  dictionary=$root/tests/fuzz/dictionaries/$target.dict
  [[ -f $dictionary ]] && options+=(-dict="$dictionary")
  status=0
  "$out/bin/fuzz_$target" "${options[@]}" "$out/corpus/$target" "$root/tests/fuzz/corpus/$target" >"$log" 2>&1 ||
    status=$?
  runs=$(sed -n "s/^stat::number_of_executed_units: *//p" "$log" | tail -1 || true)
  edges=$(grep -oE "cov: [0-9]+" "$log" | tail -1 | cut -d" " -f2 || true)
  total=$(( $(cat "$out/stats/$target.runs" 2>/dev/null || echo 0) + ${runs:-0} ))
  echo "$total" >"$out/stats/$target.runs"
  summary+=("$(printf '%-16s %12s %8s %14s' "$target" "${runs:-?}" "${edges:-?}" "$total")")
  if [[ $status -ne 0 ]]; then
    failed+=("$target")
    echo "fuzz_$target failed (status $status): see $log and $out/crashes/$target/" >&2
    grep -m1 -A12 -E 'ERROR|broken promise' "$log" >&2 || true
  fi
done

printf '%-16s %12s %8s %14s\n' target executions edges "all runs"
printf '%s\n' "${summary[@]}"
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "crashed: ${failed[*]}" >&2
  exit 1
fi
