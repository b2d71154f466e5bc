# What the end-to-end scripts share: a work folder kept on failure, the program ended on exit, fail,
# and poll. Sourced after the script has set `program=` (empty until it starts one).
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
