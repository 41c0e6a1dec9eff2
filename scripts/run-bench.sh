#!/usr/bin/env bash
# Runs every benchmark program of a build folder, with the drivers the bare programs use.
set -euo pipefail
dir=${1:-build/release}
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2
done
