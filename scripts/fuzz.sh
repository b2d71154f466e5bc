#!/usr/bin/env bash
# Runs the fuzz targets of tests/fuzz (clang, libFuzzer) for SECONDS each (default 60), one after
# another, from their committed corpora (tests/fuzz/corpus/<target>/) and what earlier runs on this
# machine kept. A run of more than 2 s on one input counts as a failure, as a crash does. Failing
# inputs are kept in <build>/crashes/<target>/; the script fails when a target failed.
#
#   scripts/fuzz.sh [--campaign] [SECONDS] [TARGET...]
#   scripts/fuzz.sh --merge [TARGET...]
#
# By default the targets are built with the address and undefined-behaviour sanitizers (build-fuzz).
# --campaign builds them without sanitizers for several times the executions (build-fuzz-fast) and
# afterwards replays everything the run kept under the sanitizers. --merge minimises a target's
# committed corpus together with what runs here kept, and replaces the committed one with it, so
# that campaigns on several machines add up once it is committed.
#
# Per target the closing table gives this run's executions (runs) and their rate per hour, the edges
# covered, and over all runs in the same build folder: the executions in all, and the executions and
# seconds of fuzzing since an edge was last found (tallies in <build>/stats/<target>).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

mode=short
if [[ ${1:-} == --campaign || ${1:-} == --merge ]]; then
  mode=${1#--}
  shift
fi
seconds=60
if [[ $mode != merge && ${1:-} =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi
# Target and the longest input it is given.
declare -A maxLength=(
  [engine_run]=4096 [engine_check]=4096 [bmp]=4096 [picture]=4096 [pack_file]=512 [drawing_file]=128
  [wave_length]=1024 [midi_length]=2048 [cp932]=512 [edit_positions]=1024 [attached_script]=4096
)
# Targets that share a dictionary.
declare -A dictionaryOf=([engine_run]=engine [engine_check]=engine)
targets=(engine_run engine_check bmp picture pack_file drawing_file wave_length midi_length cp932 edit_positions attached_script)
[[ $# -gt 0 ]] && targets=("$@")
for target in "${targets[@]}"; do
  [[ -n ${maxLength[$target]:-} ]] || { echo "no fuzz target $target" >&2; exit 2; }
done

root=$PWD
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
build() {  # build DIR SANITIZE: configures and builds the targets, quietly
  cmake -S . -B "$1" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DROKURO_FUZZ=ON \
    -DROKURO_FUZZ_SANITIZE="$2" "${launcher[@]}" >/dev/null
  cmake --build "$1" -j "$(nproc)" --target "${targets[@]/#/fuzz_}" >/dev/null
}
sanitized=$root/build-fuzz
out=$sanitized
build "$sanitized" ON
if [[ $mode == campaign ]]; then
  out=$root/build-fuzz-fast
  build "$out" OFF
fi

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp"
export UBSAN_OPTIONS=print_stacktrace=1
# Scratch files on a memory file system when there is one: the file targets sync what they save.
[[ -d /dev/shm && -w /dev/shm ]] && export TMPDIR=/dev/shm

if [[ $mode == merge ]]; then
  for target in "${targets[@]}"; do
    committed=$root/tests/fuzz/corpus/$target
    merged=$(mktemp -d)
    kept=()
    for folder in "$sanitized/corpus/$target" "$root/build-fuzz-fast/corpus/$target"; do
      [[ -d $folder ]] && kept+=("$folder")
    done
    "$sanitized/bin/fuzz_$target" -merge=1 -max_len="${maxLength[$target]}" -timeout=2 "$merged" "$committed" \
      "${kept[@]}" >"$(mktemp)" 2>&1
    before=$(find "$committed" -type f | wc -l)
    find "$committed" -type f -delete
    cp "$merged"/* "$committed"/
    rm -rf "$merged"
    echo "$target: $before committed inputs, $(find "$committed" -type f | wc -l) after merging"
  done
  exit 0
fi

# Each line of libFuzzer's output with the second it was printed, so that the time of a new edge is known.
stamp() { while IFS= read -r line; do printf '%(%s)T %s\n' -1 "$line"; done; }

failed=()
summary=()
for target in "${targets[@]}"; do
  mkdir -p "$out/corpus/$target" "$out/crashes/$target" "$out/logs" "$out/stats"
  log=$out/logs/$target.log
  options=(-max_total_time="$seconds" -max_len="${maxLength[$target]}" -timeout=2 -rss_limit_mb=3072
           -print_final_stats=1 -artifact_prefix="$out/crashes/$target/")
  dictionary=$root/tests/fuzz/dictionaries/${dictionaryOf[$target]:-$target}.dict
  [[ -f $dictionary ]] && options+=(-dict="$dictionary")
  started=$(date +%s)
  set +e
  "$out/bin/fuzz_$target" "${options[@]}" "$out/corpus/$target" "$root/tests/fuzz/corpus/$target" 2>&1 | stamp >"$log"
  status=${PIPESTATUS[0]}
  set -e
  ended=$(date +%s)
  if [[ $status -eq 0 && $mode == campaign ]]; then
    # What the campaign kept, once through the sanitized build.
    "$sanitized/bin/fuzz_$target" -runs=0 -timeout=2 -rss_limit_mb=3072 -artifact_prefix="$out/crashes/$target/" \
      "$out/corpus/$target" "$root/tests/fuzz/corpus/$target" >"$out/logs/$target.replay.log" 2>&1 || status=$?
  fi

  # Tallies over all runs: executions, edges, executions and seconds at the last new edge, seconds.
  read -r allRuns allEdges newAtRuns allSeconds newAtSeconds < <(cat "$out/stats/$target" 2>/dev/null || echo 0 0 0 0 0)
  read -r runs edges newRuns newSecond < <(awk -v known="$allEdges" '
    / cov: / { for (i = 1; i < NF; ++i) if ($i == "cov:") cov = $(i + 1) + 0
               if (cov > known && cov > best) { best = cov; run = substr($2, 2) + 0; second = $1 } }
    /stat::number_of_executed_units:/ { runs = $NF }
    END { printf "%d %d %d %d\n", runs, (best > known ? best : known), (best > known ? run : -1), second }' "$log")
  elapsed=$((ended - started))
  if [[ $newRuns -ge 0 ]]; then
    newAtRuns=$((allRuns + newRuns))
    newAtSeconds=$((allSeconds + newSecond - started))
  fi
  allRuns=$((allRuns + runs))
  allSeconds=$((allSeconds + elapsed))
  echo "$allRuns $edges $newAtRuns $allSeconds $newAtSeconds" >"$out/stats/$target"
  summary+=("$(printf '%-15s %10s %11s %6s %12s %15s %12s' "$target" "$runs" "$((runs * 3600 / (elapsed > 0 ? elapsed : 1)))" \
    "$edges" "$allRuns" "$((allRuns - newAtRuns))" "$((allSeconds - newAtSeconds))")")
  if [[ $status -ne 0 ]]; then
    failed+=("$target")
    echo "fuzz_$target failed (status $status): see $out/logs/ and $out/crashes/$target/" >&2
    grep -h -m1 -A12 -E 'ERROR|broken promise|timeout' "$log" "$out/logs/$target.replay.log" 2>/dev/null >&2 || true
  fi
done

printf '%-15s %10s %11s %6s %12s %15s %12s\n' target runs runs/hour edges "runs in all" "runs since new" "s since new"
printf '%s\n' "${summary[@]}"
if [[ ${#failed[@]} -gt 0 ]]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
