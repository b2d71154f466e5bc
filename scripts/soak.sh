#!/usr/bin/env bash
# Soaks the built-in editor: random but valid user actions for MINUTES (default 30) in the build with
# address and undefined-behaviour sanitizers (build-sanitize). Fails on a crash, an error box or a leak
# at exit. Prints the number of actions and the resident memory each minute; the sanitizer's quarantine
# of freed blocks and its store of allocation stacks are kept small (tests/app/editor_soak_test.cpp) so
# that memory is judged too: at most 5 % above its size after the first minute.
#   scripts/soak.sh [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

minutes=${1:-30}
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DROKURO_SANITIZE=ON -DROKURO_BENCH=OFF \
  "${launcher[@]}" >/dev/null
cmake --build build-sanitize -j "$(nproc)" --target editor_soak >/dev/null

export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
ROKURO_SOAK_SECONDS=$(awk -v m="$minutes" 'BEGIN { print m * 60 }') build-sanitize/bin/editor_soak
