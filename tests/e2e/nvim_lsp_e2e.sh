#!/usr/bin/env bash
# Neovim, headless, opens a script in code page 932 with a mistake after double-byte text on its line,
# reads its diagnostics from `rokuro-script lsp` and a hover over a command: the mistake is reported
# at the column where Neovim itself has it, and the hover shows the reference's entry.
#
#   nvim_lsp_e2e.sh ROKURO_SCRIPT NVIM_LSP_LUA
set -euo pipefail
server=$1
config=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; [[ -f $work/out ]] && cat "$work/out" >&2; exit 1; }

# Line 3 holds 漢字 (two characters, six UTF-8 bytes, four code page 932 bytes) before the mistake.
printf 'CREATE{\n\tSetWinSize(300, 200);\n\tSetCaption("漢字"); SetWinSiz(1, 1);\n}\n' | iconv -f UTF-8 -t CP932 >"$work/probe.rks"

NVIM_LSP_OUT=$work/out ROKURO_SCRIPT_BINARY=$server timeout 60 \
  nvim --headless -u "$config" -i NONE -n --cmd 'set fileencodings=ucs-bom,utf-8,cp932' "$work/probe.rks" \
  </dev/null >/dev/null 2>"$work/err" || fail "nvim: $(cat "$work/err")"

[[ -s $work/out ]] || fail "nvim wrote nothing"
# Neovim keeps the buffer in UTF-8: SetWinSiz is at byte 24 (from 1) of `\tSetCaption("漢字"); SetWinSiz`.
grep -q '^3:24:unknown command: SetWinSiz (did you mean SetWinSize?)$' "$work/out" || fail "no diagnostic at 3:24"
grep -q '^hover:SetWinSize(width, height)$' "$work/out" || fail "no hover"
echo "nvim: $(grep -c . "$work/out") lines from the language server"
