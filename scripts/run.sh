#!/usr/bin/env bash
# Installs what is missing, builds rokuro and starts the built-in editor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

if [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" && "${QT_QPA_PLATFORM:-}" != offscreen ]]; then
  echo "No display found. Run it under a virtual one:  xvfb-run -a build/bin/rokuro" >&2
  exit 1
fi
exec build/bin/rokuro "$@"
