#!/usr/bin/env bash
# Installs every Debian package the build, the game, the tests and the benchmarks need.
# Skips what is present; runs apt-get update at most once; uses sudo when not root.
set -euo pipefail

PACKAGES=(
  g++ make cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libsdl2-image-dev
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  # The real-window tests: a virtual X server, real pointer input and a window manager.
  xvfb xdotool openbox
  desktop-file-utils appstream dpkg-dev file
  clang libclang-rt-14-dev
  # The browser build (make web: its C libraries come from Debian's source packages) and its test.
  emscripten chromium xz-utils
  # The page's fonts cut to the characters the game shows, and its app icons from the SVG.
  fonttools librsvg2-bin
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
