#!/usr/bin/env bash
# Installs the Debian packages rokuro needs to build, test and run. Quiet and quick when all is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  qt6-base-dev qt6-image-formats-plugins qt6-wayland qt6-translations-l10n libgl-dev
  libsdl2-mixer-dev fluid-soundfont-gm
  fonts-ipafont-gothic fonts-ipafont-mincho
  libgtest-dev libgmock-dev libbenchmark-dev
  # rokuro-script lsp: its messages are JSON
  nlohmann-json3-dev python3
  # the editors' syntax definitions, loaded by the editors' own tools in the tests
  vim libkf5syntaxhighlighting-tools libxml2-utils
  # an editor that drives the language server in the end-to-end tests
  neovim
  clang libclang-rt-dev
  xvfb xauth xdotool imagemagick xclip
  # the Debian package and the desktop's files: made, checked, installed and opened
  dpkg-dev help2man lintian desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin man-db
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

command="apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    command="sudo $command"
  else
    echo "rokuro needs these packages; run as root:" >&2
    echo "  apt-get update && $command" >&2
    exit 1
  fi
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
run() { if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi; }
run apt-get update -qq >/dev/null
run apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
