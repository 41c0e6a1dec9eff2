// Speed of the runtime's per-frame work: the tween update with a level's worth of animations,
// building a car's path, and the small plumbing every frame goes through.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "runtime/Signal.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/time/Clock.h"
#include "runtime/time/MainQueue.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Timers.h"
#include "runtime/tween/SoftBezierPath.h"
#include "runtime/tween/Tweens.h"

namespace zembra {
namespace {

constexpr double FRAME_MS = 1000.0 / 60;

// A snake through a 7 x 7 board, as long a path as a player draws.
std::vector<Point> longCellPath() {
    std::vector<Point> pts;
    for (int row = 0; row < 7; ++row) {
        for (int i = 0; i < 7; ++i) {
            const int col = row % 2 == 0 ? i : 6 - i;
            pts.push_back({30.0 + 60 * col, 30.0 + 60 * row});
        }
    }
    return pts;
}

// One frame with 50 running tweens: half of them cars on long paths, half property tweens.
void BM_TweensUpdate50(benchmark::State& state) {
    Clock clock;
    Tweens tweens(clock);
    std::vector<std::shared_ptr<DisplayObject>> objects;
    const std::vector<Point> path = longCellPath();
    for (int i = 0; i < 50; ++i) {
        auto o = std::make_shared<DisplayObject>();
        objects.push_back(o);
        // Long enough never to finish during the run.
        if (i % 2 == 0) {
            tweens.bezierTo(o, 1e9, path, Ease::QuadOut, true, {}, [] {});
        } else {
            tweens.to(o, 1e9, {.x = 400, .y = 300, .alpha = 0}, Ease::BounceOut);
        }
    }
    for (auto _ : state) {
        clock.advance(FRAME_MS);
        tweens.update();
        benchmark::DoNotOptimize(objects[0]->x);
    }
}
BENCHMARK(BM_TweensUpdate50);

void BM_SoftBezierPathBuild(benchmark::State& state) {
    const std::vector<Point> path = longCellPath();
    for (auto _ : state) {
        SoftBezierPath p({30, 30}, path);
        benchmark::DoNotOptimize(p.length());
    }
}
BENCHMARK(BM_SoftBezierPathBuild);

void BM_TimersUpdate20(benchmark::State& state) {
    Clock clock;
    Timers timers(clock);
    std::vector<std::unique_ptr<Timer>> all;
    int ticks = 0;
    for (int i = 0; i < 20; ++i) {
        all.push_back(std::make_unique<Timer>(timers, 1000 + i));
        all.back()->tick.add([&] { ++ticks; });
        all.back()->start();
    }
    for (auto _ : state) {
        clock.advance(FRAME_MS);
        timers.update();
    }
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_TimersUpdate20);

void BM_SignalDispatch8(benchmark::State& state) {
    Signal<int> signal;
    int sum = 0;
    for (int i = 0; i < 8; ++i) signal.add([&](int v) { sum += v; });
    for (auto _ : state) signal.dispatch(1);
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_SignalDispatch8);

void BM_MainQueuePostAndDrain(benchmark::State& state) {
    MainQueue queue;
    int ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < 16; ++i) queue.post([&] { ++ran; });
        queue.drain();
    }
    benchmark::DoNotOptimize(ran);
}
BENCHMARK(BM_MainQueuePostAndDrain);

}  // namespace
}  // namespace zembra

BENCHMARK_MAIN();
