#!/usr/bin/env bash
# Makes the Debian package from a plain build that is already built (scripts/test.sh has just built
# build/) and checks it: lintian reports nothing, the desktop entries and the AppStream metadata
# validate; then, from the package's files unpacked into a throwaway root, an example runs headless,
# both manual pages open with man, the completion completes rokuro-script's subcommands and the
# editors' syntax definitions load.
#
#   scripts/package.sh [BUILD_DIR]      writes BUILD_DIR/package/rokuro_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >/dev/null
rm -rf "$build/package/_CPack_Packages"
deb=$(echo "$build"/package/rokuro_*.deb)
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"

lintian --fail-on error,warning --tag-display-limit 0 "$deb"

dpkg -x "$deb" "$root"
chmod 755 "$root"  # man reads the pages as its own user
usr=$root/usr
desktop-file-validate "$usr"/share/applications/*.desktop
# The metadata with the desktop entry it launches. The project has no domain of its own to name its
# AppStream component after in reverse, so the component keeps the desktop entry's name until it has.
appstreamcli validate-tree --no-net --override=cid-desktopapp-is-not-rdns=info "$root" >/dev/null
for program in rokuro rokuro-script; do
  echo "$program: $(stat -c %s "$usr/bin/$program") bytes"
done

# An example from the package's own documentation, run by the package's own programs.
example=$(mktemp -d -p "$root")
cp "$usr/share/doc/rokuro/examples/clock.rks" "$example/"
(cd "$example" && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy timeout 60 \
  "$usr/bin/rokuro-script" run clock.rks --quit-after 1500 --screenshot clock.png 2>stderr.txt) ||
  { cat "$example/stderr.txt"; echo "the installed clock example failed"; exit 1; }
[[ -s $example/clock.png ]] || { echo "the installed clock example left no screenshot"; exit 1; }

declare -A shown
for program in rokuro rokuro-script; do
  page=$(MANPATH="$usr/share/man" man -w "$program")
  [[ $page == "$usr/share/man/man1/$program.1.gz" ]] || { echo "man finds '$page' for $program"; exit 1; }
  # Each page read whole before it is searched: `grep -q` leaving a pipe early would end man with
  # SIGPIPE, which pipefail reports as a failure.
  shown[$program]=$(MANPATH="$usr/share/man" MANWIDTH=80 man "$program" 2>&1)
  grep -q -- "--version" <<<"${shown[$program]}" || { echo "man $program does not show the options"; exit 1; }
done

# Completion as bash asks for it: the words so far and the index of the one being completed.
complete_words() {
  bash -c 'source "$0"; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _rokuro_script 2>/dev/null; echo "${COMPREPLY[*]}"' \
    "$usr/share/bash-completion/completions/rokuro-script" "$@"
}
[[ $(complete_words rokuro-script c) == "compact check" ]] || { echo "no subcommands completed"; exit 1; }
[[ $(complete_words rokuro-script l) == "lsp" ]] || { echo "the language server is not completed"; exit 1; }
grep -q "language server" <<<"${shown[rokuro-script]}" ||
  { echo "man rokuro-script does not name the language server"; exit 1; }
[[ $(complete_words rokuro-script run x.rks --q) == "--quit-after" ]] || { echo "no run options completed"; exit 1; }
[[ $(complete_words rokuro-script run x.rks --w) == "--watch" ]] || { echo "run --watch is not completed"; exit 1; }
grep -q -- "--watch" <<<"${shown[rokuro-script]}" ||
  { echo "man rokuro-script does not name run --watch"; exit 1; }
[[ $(cd "$usr/share/doc/rokuro/examples" && complete_words rokuro-script check cl) == "clock.rks" ]] ||
  { echo "no script files completed"; exit 1; }
# The editors' syntax definitions where the editors look, loaded by their own tools.
for file in org.kde.syntax-highlighting/syntax/rokuro.xml vim/vimfiles/syntax/rokuro.vim vim/vimfiles/ftdetect/rokuro.vim \
    nvim/site/syntax/rokuro.vim nvim/site/ftdetect/rokuro.vim rokuro/syntax/rokuro.tmLanguage.json; do
  [[ -s $usr/share/$file ]] || { echo "the package lacks /usr/share/$file"; exit 1; }
done
mkdir -p "$root/syntax/vim"
cp -r "$usr/share/vim/vimfiles/syntax" "$usr/share/vim/vimfiles/ftdetect" "$root/syntax/vim/"
cp "$usr/share/org.kde.syntax-highlighting/syntax/rokuro.xml" "$usr/share/rokuro/syntax/rokuro.tmLanguage.json" "$root/syntax/"
tests/tools/syntax_files_test.sh "$root/syntax" >/dev/null
echo "package checked: lintian clean, example ran, manuals, completion and syntax definitions installed"
