#!/usr/bin/env bash
# One example, as the README promises it: `rokuro-script check` finds nothing, and the script runs
# headless in a fresh folder until --quit-after ends it, without an error, leaving a screenshot of its
# window and nothing else there: examples keep their own files out of the folder they start in.
#
#   run_example.sh ROKURO-SCRIPT EXAMPLE.rks FOLDER
set -euo pipefail
tool=$1
example=$2
folder=$3

findings=$("$tool" check "$example" 2>&1) || true
if [[ -n "$findings" ]]; then
  echo "check found something in $example:"
  echo "$findings"
  exit 1
fi

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder"
status=0
timeout 60 "$tool" run "$example" --quit-after 1500 --screenshot screenshot.png 2>stderr.txt || status=$?
if [[ $status -ne 0 ]] || grep -q '^error ' stderr.txt; then
  echo "running $example ended with status $status:"
  cat stderr.txt
  exit 1
fi
if [[ ! -s screenshot.png ]]; then
  echo "running $example left no screenshot"
  exit 1
fi
left=$(ls -A | grep -v -x -e screenshot.png -e stderr.txt || true)
if [[ -n "$left" ]]; then
  echo "running $example left files in the folder it started in:"
  echo "$left"
  exit 1
fi
