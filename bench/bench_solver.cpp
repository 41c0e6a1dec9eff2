// The game's proof of a lot beside the level tool's own solve, on the 140 shipped levels: the
// proof adds the reading of the lot, the plain-word checks, a wider search (more stops) and the
// valet's timing on top of the same solver. One iteration proves every level.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "board/LevelFileParser.h"
#include "lots/LotProof.h"
#include "solver/Level.h"
#include "solver/Solver.h"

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

}  // namespace

BENCHMARK_MAIN();
