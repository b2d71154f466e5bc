#!/usr/bin/env bash
# Installs what is missing, builds rokuro twice (normal, and with address and undefined-behaviour
# sanitizers) and runs every test in both builds, making and checking the Debian package from the
# normal one; then a short run of every fuzz target and a minute's soak of the editor, so that a
# regression of either shows here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

# ccache, when the machine has it, makes a rebuild of an unchanged file free.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

build() {  # build DIR [cmake options...]
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

build build
ctest --test-dir build --output-on-failure --timeout 300 -j "$jobs"
# The Debian package, from the build just made.
scripts/package.sh build

build build-sanitize -DROKURO_SANITIZE=ON -DROKURO_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-sanitize --output-on-failure --timeout 300 -j "$jobs"

scripts/fuzz.sh 15
scripts/soak.sh 1
