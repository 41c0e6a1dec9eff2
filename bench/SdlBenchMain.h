// The start of every benchmark that draws: the bare programs' drivers (offscreen video, dummy
// audio, the software renderer) unless the caller chose others, then Google Benchmark's run.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace zembra::bench {

inline int runDrawingBenchmarks(int argc, char** argv) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_setenv("SDL_RENDER_DRIVER", "software", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace zembra::bench
