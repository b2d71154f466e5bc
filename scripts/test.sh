#!/usr/bin/env bash
# Installs what is missing, builds rokuro twice (normal, and with address and undefined-behaviour
# sanitizers) and runs every test in both builds, making and checking the Debian package from the
# normal one; then a minute's soak of the editor, so that a regression of it shows here. The fuzz
# targets' corpora and regressions are replayed by tests in both builds; fuzzing itself is
# scripts/fuzz.sh, run by hand.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each step says when it starts and how long it took, so that a slow one shows.
started=$SECONDS
step() {  # step NAME COMMAND...
  local name=$1 begun=$SECONDS
  shift
  echo "== $name"
  "$@"
  echo "== $name: $((SECONDS - begun)) s (all so far: $((SECONDS - started)) s)"
}

step setup scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

# ccache, when the machine has it, makes a rebuild of an unchanged file free.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# Each target's files are compiled in batches, one compiler run per batch (CMAKE_UNITY_BUILD): the
# headers, most of the work, are read once per batch, which takes a third of the time. Configure a
# folder by hand with -DCMAKE_UNITY_BUILD=OFF to compile file by file again (quicker after a one-file
# change, and a file that misses an include of its own shows).
build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

# Line tables only (-g1): failures and crashes still show files and lines, and the build takes a fifth
# less time than with full debug information. (The sanitizer build chooses its own flags.)
step "plain build" build build "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
step "plain tests" ctest --test-dir build --output-on-failure --timeout 300 -j "$jobs"
# The Debian package, from the build just made.
step package scripts/package.sh build

step "sanitizer build" build build-sanitize -DROKURO_SANITIZE=ON -DROKURO_BENCH=OFF
step "sanitizer tests" env ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --timeout 300 -j "$jobs"

step soak scripts/soak.sh 1
echo "== all steps passed in $((SECONDS - started)) s"
