# What the end-to-end scripts share: their own virtual display, a work folder kept on failure, the
# program ended on exit, fail, poll and no_crash. Sourced (without arguments) at the top of a script;
# `program` is empty until the script starts one and sets it.
#
# A script that sets `e2e_screen` (WIDTHxHEIGHTxDEPTH) first runs again on an X server of its own of
# that size (own_display.sh), with the same arguments; one that leaves it unset runs where it was
# started.
if [[ -n "${e2e_screen:-}" && -z "${ROKURO_E2E_ON_DISPLAY:-}" ]]; then
  ROKURO_E2E_ON_DISPLAY=1 exec "$(dirname "${BASH_SOURCE[0]}")/own_display.sh" "$e2e_screen" "$0" "$@"
fi

program=
work=$(mktemp -d)
started=$SECONDS

finish() {
  local status=$?
  if [[ -n "${program:-}" ]]; then kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; fi
  if [[ $status -eq 0 ]]; then rm -rf "$work"; else echo "screenshots and output kept in $work"; fi
  echo "elapsed: $((SECONDS - started)) s"
}
trap finish EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# Runs "$@" every 0.1 s until it succeeds or `limit` seconds have gone by.
poll() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

# Fails when the program's output in FILE holds a crash or a sanitizer report (shown first).
no_crash() {
  if grep -qE 'Sanitizer|runtime error|stack-overflow|double free|corrupted|munmap_chunk|Segmentation' "$1"; then
    cat "$1"
    fail "a crash or sanitizer report in $(basename "$1")"
  fi
}
