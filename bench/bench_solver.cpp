// The game's proof of a lot beside the level tool's own solve, on the 140 shipped levels: the
// proof adds the reading of the lot, the plain-word checks, a wider search (more stops) and the
// valet's timing on top of the same solver. One iteration proves every level. The sliced runs
// prove the same levels (and make a day's lot) a step at a time, as the page's frames do: their
// ratio to the one-shot proof is the cost of pausing, and `worst_step_ms` the longest single
// step, which bounds how far a frame's slice can run past its share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/LevelFileParser.h"
#include "app/lib/LotWorker.h"
#include "lots/DailyLot.h"
#include "lots/LotProof.h"
#include "solver/Level.h"
#include "solver/Solver.h"
#include "solver/Sliced.h"

namespace {

const std::vector<zembra::LevelRecord>& shipped() {
    static const std::vector<zembra::LevelRecord> levels = [] {
        std::ifstream in(std::string(ZEMBRA_SOURCE_DIR) + "/data/levelDataJSON_NEW.js", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        return zembra::LevelFileParser::parse(text, 1000, nullptr).starting;
    }();
    return levels;
}

// The levels as the tool reads them.
const std::vector<zembra::levelgen::Level>& toolLevels() {
    static const std::vector<zembra::levelgen::Level> levels = [] {
        std::vector<zembra::levelgen::Level> out;
        for (const zembra::LevelRecord& r : shipped()) out.push_back(zembra::levelgen::Level::fromRecord(r));
        return out;
    }();
    return levels;
}

void BM_ToolSolve(benchmark::State& state) {
    int solved = 0;
    for (auto _ : state) {
        solved = 0;
        for (const auto& level : toolLevels())
            solved += zembra::levelgen::Solver::solve(level).status == zembra::levelgen::SolveStatus::Solved;
        benchmark::DoNotOptimize(solved);
    }
    state.counters["solved"] = solved;
}
BENCHMARK(BM_ToolSolve)->Unit(benchmark::kMillisecond);

void BM_GameProof(benchmark::State& state) {
    int proven = 0;
    for (auto _ : state) {
        proven = 0;
        for (const auto& level : shipped())
            proven += zembra::LotProof::prove(level, 30).verdict == zembra::LotProof::Verdict::Winnable;
        benchmark::DoNotOptimize(proven);
    }
    state.counters["proven"] = proven;
}
BENCHMARK(BM_GameProof)->Unit(benchmark::kMillisecond);

// Steps of `work` each; the longest one in milliseconds.
template <class T>
double stepToEnd(zembra::levelgen::Sliced<T>& run, long work) {
    using Clock = std::chrono::steady_clock;
    double worst = 0;
    for (bool done = false; !done;) {
        const Clock::time_point t = Clock::now();
        done = run.step(work);
        worst = std::max(worst, std::chrono::duration<double, std::milli>(Clock::now() - t).count());
    }
    return worst;
}

void BM_GameProofSliced(benchmark::State& state) {
    int proven = 0;
    double worst = 0;
    for (auto _ : state) {
        proven = 0;
        for (const auto& level : shipped()) {
            zembra::levelgen::Sliced<zembra::LotProof::Result> run(zembra::LotProof::proveTask(level, 30));
            worst = std::max(worst, stepToEnd(run, zembra::LotWorker::STEP_WORK));
            proven += run.take().verdict == zembra::LotProof::Verdict::Winnable;
        }
        benchmark::DoNotOptimize(proven);
    }
    state.counters["proven"] = proven;
    state.counters["worst_step_ms"] = worst;
}
BENCHMARK(BM_GameProofSliced)->Unit(benchmark::kMillisecond);

// A Thursday's lot (a second's share of the week's making), in one go and in steps.
constexpr std::int64_t THURSDAY = 20825;   // 2027-01-07

void BM_DailyLot(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(zembra::DailyLot::make(THURSDAY).ok);
}
BENCHMARK(BM_DailyLot)->Unit(benchmark::kMillisecond);

void BM_DailyLotSliced(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        zembra::levelgen::Sliced<zembra::DailyLot::Day> run(zembra::DailyLot::makeTask(THURSDAY));
        worst = std::max(worst, stepToEnd(run, zembra::LotWorker::STEP_WORK));
        benchmark::DoNotOptimize(run.take().ok);
    }
    state.counters["worst_step_ms"] = worst;
}
BENCHMARK(BM_DailyLotSliced)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
