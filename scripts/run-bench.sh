#!/usr/bin/env bash
# Runs every benchmark program of a build folder, with the drivers the bare programs use.
set -euo pipefail
dir=${1:-build/release}
# The bare reference programs every figure is quoted against, built once beside the build.
export ZEMBRA_BASELINE_DIR=${ZEMBRA_BASELINE_DIR:-/tmp/zembra-baseline}
if [ ! -x "$ZEMBRA_BASELINE_DIR/bare_frame" ] || [ ! -x "$ZEMBRA_BASELINE_DIR/bare_full" ]; then
  baseline_src=${ZEMBRA_BASELINE_SRC:-$(pwd)/../shared/baseline}
  if [ -x "$baseline_src/build.sh" ]; then
    sh "$baseline_src/build.sh" "$ZEMBRA_BASELINE_DIR" > /dev/null
  else
    echo "no bare programs (set ZEMBRA_BASELINE_SRC to the baseline folder); ratios are left out"
  fi
fi
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  case "$b" in
    */bench_process | */bench_loop) "$b" ;;
    *) "$b" --benchmark_min_time=0.2 ;;
  esac
done
