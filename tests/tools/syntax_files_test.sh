#!/usr/bin/env bash
# The generated syntax definitions, each loaded by its own editor's tools where Debian has them:
# Vim loads the syntax file through its file-type detection and names each word's group; the
# KSyntaxHighlighting command-line highlighter (Kate's engine) loads the definition without a warning
# and formats each word; the TextMate grammar is JSON whose every pattern compiles as a regular
# expression and finds the words of its scopes.
#
#   syntax_files_test.sh SYNTAX_DIR
set -euo pipefail
syntax=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

script=$work/probe.rks
printf 'CREATE{\n\tSetWinSize(300, 200); // size\n\tx = sin(PI);\n\tloop(2){\n\t}\n}\n' >"$script"

if command -v vim >/dev/null; then
  # A word's syntax group at line, column; the file type first.
  vim -es -N -u NONE -i NONE --cmd "set rtp^=$syntax/vim" -c 'filetype on' -c 'syntax on' -c "edit $script" \
    -c 'let words = [[1, 2], [2, 3], [2, 25], [3, 7], [3, 11], [4, 2]]' \
    -c 'call writefile([&filetype] + map(words, {_, p -> synIDattr(synID(p[0], p[1], 1), "name")}), "'"$work/vim"'")' \
    -c 'qa!' ||
    fail "vim reports errors loading the syntax file"
  expected=$'rokuro\nrokuroEvent\nrokuroCommand\nrokuroComment\nrokuroFunction\nrokuroSystemVariable\nrokuroKeyword'
  [[ $(cat "$work/vim") == "$expected" ]] || fail "vim groups: $(tr '\n' ' ' <"$work/vim")"
  echo "vim: file type and groups as expected"
else
  echo "vim not installed: its syntax file is not loaded"
fi

if command -v kate-syntax-highlighter >/dev/null; then
  mkdir -p "$work/data/org.kde.syntax-highlighting/syntax"
  cp "$syntax/rokuro.xml" "$work/data/org.kde.syntax-highlighting/syntax/"
  export XDG_DATA_HOME=$work/data
  # Listed into a file first: `grep -q` leaving the pipe early would end the lister with SIGPIPE,
  # which pipefail reports as a failure.
  kate-syntax-highlighter --list >"$work/list"
  grep -qx rokuro "$work/list" || fail "KSyntaxHighlighting does not list rokuro"
  kate-syntax-highlighter -s rokuro -f ansi --syntax-trace format "$script" >"$work/ksh" 2>"$work/ksh.err"
  [[ ! -s $work/ksh.err ]] || fail "KSyntaxHighlighting warns: $(cat "$work/ksh.err")"
  formats=$(sed 's/\x1b\[[0-9;]*[a-zA-Z]//g' "$work/ksh")
  for format in Event Command Comment Function "System Variable" Keyword Number; do
    grep -q "$format" <<<"$formats" || fail "KSyntaxHighlighting gives no $format"
  done
  echo "KSyntaxHighlighting: loaded without warnings, every format used"
else
  echo "kate-syntax-highlighter not installed: the definition is checked as XML only"
fi
if command -v xmllint >/dev/null; then
  xmllint --noout "$syntax/rokuro.xml" || fail "rokuro.xml is not well-formed"
fi

python3 - "$syntax/rokuro.tmLanguage.json" <<'PY' || fail "TextMate grammar"
import json, re, sys
grammar = json.load(open(sys.argv[1]))
assert grammar["scopeName"] == "source.rokuro" and "rks" in grammar["fileTypes"]
line = '\tSetWinSize(300, 200); x = sin(PI); loop(2){ // size'
found = {}
for pattern in grammar["patterns"]:
    for key in ("match", "begin", "end"):
        if key in pattern:
            regex = re.compile(pattern[key])
            if key != "end":
                hit = regex.search(line)
                found[pattern["name"]] = hit.group(0) if hit else None
expected = {"support.function.command.rokuro": "SetWinSize", "support.function.value.rokuro": "sin",
            "variable.language.rokuro": "PI", "keyword.control.rokuro": "loop",
            "comment.line.double-slash.rokuro": "// size", "constant.numeric.rokuro": "300"}
for scope, word in expected.items():
    assert found.get(scope) == word, (scope, found.get(scope))
print("TextMate: valid JSON, every pattern compiles and finds its words")
PY
