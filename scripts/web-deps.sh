#!/usr/bin/env bash
# Builds the C libraries of the browser build (SDL2, FreeType, SDL2_ttf, SDL2_mixer, SDL2_image)
# with Debian's emscripten from Debian's own source packages, into build/web-deps/prefix.
# Emscripten's bundled ports would download their sources, so they are not used.
#
# The sources come through `apt-get source` with a private apt configuration (deb-src entries
# made from the system's own Debian entries), so the system's apt setup is left alone. Each
# library is built once: a stamp holding its source version and build options marks it done, so
# a second run only checks the stamps. Any failure stops the run with the step that failed.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
DEPS=${WEB_DEPS_DIR:-$ROOT/build/web-deps}
PREFIX=$DEPS/prefix
SRC=$DEPS/src
BUILD=$DEPS/build
APT=$DEPS/apt
JOBS=${JOBS:-$(nproc)}

# The Debian source packages, in build order.
PACKAGES=(libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image)

die() { echo "web-deps: $*" >&2; exit 1; }

command -v emcmake > /dev/null || die "emcmake not found (scripts/install-deps.sh installs emscripten)"
command -v dpkg-source > /dev/null || die "dpkg-source not found (package dpkg-dev)"
command -v ninja > /dev/null || die "ninja not found (package ninja-build)"
# Emscripten's optimiser loads its node modules from Debian's folder even under another node.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

mkdir -p "$PREFIX" "$SRC" "$BUILD"

# The CMake options of each library; part of its stamp, so changing them rebuilds it.
options_of() {
  case "$1" in
    libsdl2) echo "-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF" ;;
    freetype) echo "-DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON" ;;
    libsdl2-ttf) echo "-DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON" ;;
    libsdl2-mixer) echo "-DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_INSTALL=ON" ;;
    libsdl2-image) echo "-DBUILD_SHARED_LIBS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_INSTALL=ON" ;;
  esac
}

# A private apt setup that can see Debian's source packages.
apt_private() {
  apt-get -q -o Dir::Etc::SourceList="$APT/sources.list" -o Dir::Etc::SourceParts="$APT/sources.list.d" \
    -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" -o Dir::State::status=/var/lib/dpkg/status \
    -o APT::Sandbox::User="$(id -un)" "$@"
}

prepare_apt() {
  [ -f "$APT/ready" ] && return 0
  mkdir -p "$APT/sources.list.d" "$APT/lists/partial" "$APT/cache/archives/partial"
  : > "$APT/sources.list"
  local found=0 f
  # deb822 files: the same entries with Types: deb-src.
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    if grep -qi '^URIs:.*debian' "$f"; then
      sed -E 's/^Types:.*/Types: deb-src/' "$f" > "$APT/sources.list.d/$(basename "$f")"
      found=1
    fi
  done
  # One-line entries.
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    if grep -Eq '^deb .*debian' "$f"; then
      grep -E '^deb .*debian' "$f" | sed -E 's/^deb /deb-src /' >> "$APT/sources.list"
      found=1
    fi
  done
  [ "$found" = 1 ] || die "no Debian entry in /etc/apt to take source packages from"
  apt_private update > "$APT/update.log" 2>&1 || { cat "$APT/update.log" >&2; die "apt-get update of the source lists failed"; }
  touch "$APT/ready"
}

# The unpacked source tree of a package (fetched on first use).
source_dir() {
  local pkg=$1 dir
  dir=$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | head -n 1)
  if [ -z "$dir" ]; then
    prepare_apt
    mkdir -p "$SRC/$pkg"
    (cd "$SRC/$pkg" && apt_private source "$pkg" > fetch.log 2>&1) ||
      { cat "$SRC/$pkg/fetch.log" >&2; die "apt-get source $pkg failed"; }
    dir=$(find "$SRC/$pkg" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  fi
  [ -n "$dir" ] || die "no source tree for $pkg"
  echo "$dir"
}

build_one() {
  local pkg=$1 opts dir stamp want
  opts=$(options_of "$pkg")
  stamp=$PREFIX/.built-$pkg
  # A stamp from this very set of options means the library is there already.
  if [ -f "$stamp" ] && [ -f "$SRC/$pkg/.version" ]; then
    want="$(cat "$SRC/$pkg/.version") $opts"
    [ "$(cat "$stamp")" = "$want" ] && return 0
  fi
  dir=$(source_dir "$pkg")
  basename "$dir" > "$SRC/$pkg/.version"
  want="$(cat "$SRC/$pkg/.version") $opts"
  echo "web-deps: building $(basename "$dir")"
  local started=$SECONDS
  rm -rf "${BUILD:?}/$pkg"
  # shellcheck disable=SC2086
  emcmake cmake -S "$dir" -B "$BUILD/$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
    -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -Dfreetype_DIR="$PREFIX/lib/cmake/freetype" \
    -DFREETYPE_INCLUDE_DIRS="$PREFIX/include/freetype2" -DFREETYPE_LIBRARY="$PREFIX/lib/libfreetype.a" \
    $opts > "$BUILD/$pkg.configure.log" 2>&1 ||
    { tail -n 40 "$BUILD/$pkg.configure.log" >&2; die "configuring $pkg failed (log: $BUILD/$pkg.configure.log)"; }
  cmake --build "$BUILD/$pkg" -j "$JOBS" > "$BUILD/$pkg.build.log" 2>&1 ||
    { tail -n 40 "$BUILD/$pkg.build.log" >&2; die "building $pkg failed (log: $BUILD/$pkg.build.log)"; }
  cmake --install "$BUILD/$pkg" > "$BUILD/$pkg.install.log" 2>&1 ||
    { tail -n 40 "$BUILD/$pkg.install.log" >&2; die "installing $pkg failed"; }
  echo "$want" > "$stamp"
  echo "web-deps: $pkg built in $((SECONDS - started)) s"
}

for pkg in "${PACKAGES[@]}"; do build_one "$pkg"; done

# nlohmann/json is headers only: the Debian package's copy, beside the libraries (the system's
# include folder cannot be put on a browser build's path).
[ -f /usr/include/nlohmann/json.hpp ] || die "/usr/include/nlohmann/json.hpp not found (package nlohmann-json3-dev)"
if ! diff -rq /usr/include/nlohmann "$PREFIX/include/nlohmann" > /dev/null 2>&1; then
  rm -rf "$PREFIX/include/nlohmann"
  cp -r /usr/include/nlohmann "$PREFIX/include/nlohmann"
fi
