#!/usr/bin/env bash
# The desktop's way into a script file: after `cmake --install` into a throwaway prefix, the file
# type of *.rks is text/x-rokuro-script, rokuro's "run" entry is its default application, and
# `gio open FILE.rks` starts `rokuro FILE.rks`, which runs the script until it
# ends by itself.
#
#   open_script_e2e.sh CMAKE BUILD_DIR opened.rks
set -euo pipefail
e2e_screen=1024x768x24
source "$(dirname "$0")/e2e_common.sh"
cmake=$1
build=$2
script=$3

# Only the throwaway prefix and the system's own data; no desktop environment, no user settings.
prefix=$work/prefix
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID KDE_FULL_SESSION
export XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
export PATH="$prefix/bin:$PATH"

"$cmake" --install "$build" --prefix "$prefix" >/dev/null
update-mime-database "$prefix/share/mime"
update-desktop-database "$prefix/share/applications"
cp "$script" "$work/hello.rks"

type=$(gio info -a standard::content-type "$work/hello.rks" | sed -n 's/^ *standard::content-type: //p')
[[ $type == text/x-rokuro-script ]] || fail "hello.rks has the type '$type'"
default=$(xdg-mime query default text/x-rokuro-script)
[[ $default == rokuro-run.desktop ]] || fail "xdg-mime names '$default' for text/x-rokuro-script"

# gio starts the program detached: it is found by its window, whose caption is the script's path.
cd "$work"
gio open hello.rks
poll 30 test -s opened.txt || fail "the script did not run"
window=$(timeout 10 xdotool search --sync --name "hello[.]rks" | head -n 1) || true
[[ -n "$window" ]] || fail "no window shows the script file as its caption"
program=$(xdotool getwindowpid "$window")
ended() {  # gone, or a zombie that nobody reaps
  local state
  state=$(awk '{print $3}' "/proc/$program/stat" 2>/dev/null) || true
  [[ -z $state || $state == Z ]]
}
poll 30 ended || fail "the script did not end by itself"
program=
[[ $(cat opened.txt) == "$work/hello.rks" ]] || fail "the script's command line was '$(cat opened.txt)'"
