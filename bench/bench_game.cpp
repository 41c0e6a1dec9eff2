// Speed of play: one frame with six cars driving at once (their updates, the crash tests
// against every other car, the path redraw), and a whole level played headless from set-up to
// the win, the way the scenario runner plays it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/lib/HeadlessHost.h"

namespace zembra {
namespace {

const std::string BENCH_DATA = std::string(ZEMBRA_SOURCE_DIR) + "/bench/data/";

std::unique_ptr<HeadlessHost> startHost(const std::string& levels, int level) {
    AppOptions o;
    o.headless = true;
    o.levels = levels;
    o.level = level;
    auto host = std::make_unique<HeadlessHost>(o);
    host->start();
    host->advance(100);   // the level file arrives and the level is set up
    return host;
}

void drag(HeadlessHost& host, std::initializer_list<std::pair<int, int>> cells) {
    bool first = true;
    for (auto [c, r] : cells) {
        const auto p = host.cellCentre(c, r);
        if (!p) throw std::runtime_error("no board");
        host.pointer(first ? PointerPhase::Down : PointerPhase::Move, p->x, p->y);
        host.frames(1);
        first = false;
    }
    const auto last = host.cellCentre(cells.end()[-1].first, cells.end()[-1].second);
    host.pointer(PointerPhase::Up, last->x, last->y);
}

// Six cars on parallel rows, each sent along its row at the slowest speed the level file takes
// (0.7 cells a second: a drive of six points lasts 8.6 s) so that every measured frame has all
// six driving.
std::unique_ptr<HeadlessHost> sixCarsDriving() {
    auto host = startHost(BENCH_DATA + "six_cars.js", 1);
    for (int r = 0; r < 6; ++r) drag(*host, {{1, r}, {2, r}, {3, r}, {4, r}, {5, r}});
    host->frames(1);
    return host;
}

void BM_FrameSixCarsDriving(benchmark::State& state) {
    auto host = sixCarsDriving();
    int frames = 0;
    for (auto _ : state) {
        host->frames(1);
        if (++frames == 400) {   // the drives last 8.6 s; start six new ones well before
            state.PauseTiming();
            host = sixCarsDriving();
            frames = 0;
            state.ResumeTiming();
        }
    }
    const auto st = host->state();
    if (st["board"].is_null()) {
        state.SkipWithError("the level ended while it was measured");
        return;
    }
    int driving = 0;
    for (const auto& car : st["board"]["cars"]) driving += car["driving"].get<bool>() ? 1 : 0;
    state.counters["driving"] = driving;
}
BENCHMARK(BM_FrameSixCarsDriving);

void BM_WholeLevelHeadless(benchmark::State& state) {
    const std::string shipped = std::string(ZEMBRA_SOURCE_DIR) + "/data/levelDataJSON_NEW.js";
    int won = 0;
    for (auto _ : state) {
        auto host = startHost(shipped, 1);
        drag(*host, {{4, 5}, {4, 4}, {4, 3}, {4, 2}, {3, 2}, {2, 2}});
        host->advance(4000);
        won += host->state()["board"].is_null() ? 1 : 0;
    }
    state.counters["won"] = won;
}
BENCHMARK(BM_WholeLevelHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zembra

BENCHMARK_MAIN();
