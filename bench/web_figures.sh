#!/usr/bin/env bash
# The page's figures beside the desktop build's and beside the bare SDL2 + SDL_ttf + SDL_mixer
# programs of the baseline built for the browser the same way (emscripten, the libraries of
# build/web-deps, -O3): time to the first frame and to the board, download size, frame time.
# Usage: bench/web_figures.sh [BASELINE_SRC] (default ../shared/baseline/src beside the project).
# Needs `make web` and `make bench`'s release build (build/release/zembra) first.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BASE=${1:-$ROOT/../shared/baseline/src}
DEPS=$ROOT/build/web-deps/prefix
OUT=$ROOT/build/web-bench
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
[ -f "$ROOT/build/web/index.html" ] || { echo "web_figures: run make web first" >&2; exit 1; }
[ -f "$BASE/bare_full.cpp" ] || { echo "web_figures: no baseline sources in $BASE" >&2; exit 1; }
mkdir -p "$OUT"
# The bare programs talk to the browser's canvas and audio, and say when main has returned.
cat > "$OUT/pre.js" <<'JS'
Module.preRun = Module.preRun || [];
Module.preRun.push(function () { ENV.SDL_VIDEODRIVER = 'emscripten'; ENV.SDL_AUDIODRIVER = 'emscripten'; });
Module.postRun = Module.postRun || [];
Module.postRun.push(function () { window.bareDone = performance.now(); });
JS
FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
for prog in bare_full bare_frame; do
  em++ -std=c++17 -O3 -I"$DEPS/include/SDL2" -I"$DEPS/include" "$BASE/$prog.cpp" -o "$OUT/$prog.html" \
    "$DEPS/lib/libSDL2_ttf.a" "$DEPS/lib/libfreetype.a" "$DEPS/lib/libSDL2_mixer.a" "$DEPS/lib/libSDL2.a" \
    -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sMINIFY_HTML=0 --pre-js "$OUT/pre.js" \
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@"$ROOT/src/platform/web/page/library-funcs.json" \
    --preload-file "$FONT@$FONT"
done
flags=()
node -e 'process.exit(typeof WebSocket === "undefined" ? 1 : 0)' 2> /dev/null || flags=(--experimental-websocket)
node "${flags[@]}" "$ROOT/bench/web_figures.mjs" "$ROOT/build/web" "$OUT"

# The desktop build, on the same machine in the same minute: wall time to the first presented
# frame (--after 0 ends the run there), from the first screen and straight into level 1.
if [ -x "$ROOT/build/release/zembra" ]; then
  tmp=$(mktemp -d)
  for args in "" "--level 1"; do
    best=
    for _ in 1 2 3 4 5; do
      rm -rf "$tmp/home"; mkdir -p "$tmp/home"
      s=$(date +%s%N)
      # shellcheck disable=SC2086
      HOME=$tmp/home XDG_DATA_HOME=$tmp/home/data XDG_STATE_HOME=$tmp/home/state \
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$ROOT/build/release/zembra" $args --after 0 2> /dev/null
      ms=$(( ($(date +%s%N) - s) / 1000000 ))
      if [ -z "$best" ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "desktop ${args:-first screen}: first frame ${best} ms (best of 5)"
  done
  rm -rf "$tmp"
  echo "desktop download (the .deb's payload): $(du -cb "$ROOT/build/release/zembra" "$ROOT/build/release/zembra-game" "$ROOT/data/levelDataJSON_NEW.js" | tail -1 | cut -f1) bytes"
fi
