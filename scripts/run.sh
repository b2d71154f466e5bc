#!/usr/bin/env bash
# Installs what is missing, builds rokuro and starts the built-in editor. Without a display it says so
# first, before anything is installed or built.
set -euo pipefail
cd "$(dirname "$0")/.."

# A display, or a Qt platform other than the two window systems (offscreen, vnc ...), which needs none.
platform=${QT_QPA_PLATFORM:-}
if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && ( -z "$platform" || "$platform" == *xcb* || "$platform" == *wayland* ) ]]; then
  echo "run.sh: no display to open a window on (DISPLAY is not set): run it where there is one, or on a" \
       "virtual one: xvfb-run -a scripts/run.sh" >&2
  exit 2
fi

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/bin/rokuro "$@"
