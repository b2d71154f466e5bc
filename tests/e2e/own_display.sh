#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb) and ends the server after it.
#
#   own_display.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENTS...]
#
# Xvfb chooses a free display number itself and writes it to a descriptor (-displayfd): servers
# started at the same moment, by tests of several build folders, never take the same number, as with
# `xvfb-run -a`, which looks for a free number and only then starts the server. -noreset keeps the
# server as it is when its last client leaves: a reset then refused the next program's connection for
# a moment ("no display"), when a test started its programs one after another.
set -euo pipefail
screen=$1
shift
said=$(mktemp)
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$said" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$said"' EXIT
for ((tenth = 0; tenth < 100; ++tenth)); do
  [[ -s $said ]] && break
  kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
[[ -s $said ]] || { echo "Xvfb named no display within 10 s" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$said")"
status=0
"$@" || status=$?
exit "$status"
