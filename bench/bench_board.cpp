// The board's costs: building the level catalogue from the shipped 140-level file beside a bare
// JSON parse of the same text (the floor), one grid search across an 8 x 8 board, and the rules
// model a solver would run: copying a board in play, and a level's stored solution replayed to
// the win frame by frame.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "board/AStarMap.h"
#include "board/BoardModel.h"
#include "board/LevelFileParser.h"
#include "board/LevelData.h"

namespace {

using nlohmann::json;

// The shipped level file (140 levels), compact as it ships and indented as an editor might
// save it.
const std::string& levelFile(bool indented) {
    static const std::string compact = [] {
        std::ifstream in(std::string(ZEMBRA_SOURCE_DIR) + "/data/levelDataJSON_NEW.js", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    static const std::string pretty = json::parse(compact).dump(2);
    return indented ? pretty : compact;
}

void BM_BuildCatalogue(benchmark::State& state) {
    const std::string& text = levelFile(state.range(0) != 0);
    zembra::LevelData levelData;
    for (auto _ : state) {
        const bool ok = levelData.loadDataFromString(text);
        benchmark::DoNotOptimize(ok);
    }
    if (levelData.levelCount(zembra::LevelData::LOTS_STARTING) != 140) state.SkipWithError("catalogue is not 140 levels");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetLabel(state.range(0) ? "indented" : "compact");
}
BENCHMARK(BM_BuildCatalogue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BareJsonParse(benchmark::State& state) {
    const std::string& text = levelFile(state.range(0) != 0);
    for (auto _ : state) {
        json parsed = json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetLabel(state.range(0) ? "indented" : "compact");
}
BENCHMARK(BM_BareJsonParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SearchCornerToCorner8x8(benchmark::State& state) {
    zembra::AStarMap map(8, 8);
    for (auto _ : state) {
        map.setEndPoints(0, 0, 7, 7);
        auto route = map.solve();
        benchmark::DoNotOptimize(route);
    }
}
BENCHMARK(BM_SearchCornerToCorner8x8);

}  // namespace

BENCHMARK_MAIN();

namespace {

// The last shipped level, whose solution drives several cars.
const zembra::LevelRecord& lastLevel() {
    static const zembra::LevelRecord record =
        zembra::LevelFileParser::parse(levelFile(false), 140, [](const std::string&) {}).starting.back();
    return record;
}

// Replays every stored move at once and runs 60 fps frames until the drives end.
int playToTheEnd(zembra::BoardModel& board) {
    for (const zembra::SolutionRecord& r : lastLevel().solutions) board.replay(r.colorData, r.pathData);
    int frames = 0;
    while (board.anyDriving() && frames < 5000) {
        board.advance(1000.0 / 60);
        ++frames;
    }
    return frames;
}

void BM_ModelCopyInPlay(benchmark::State& state) {
    zembra::BoardModel board(lastLevel());
    for (const zembra::SolutionRecord& r : lastLevel().solutions) board.replay(r.colorData, r.pathData);
    board.advance(200);
    for (auto _ : state) {
        zembra::BoardModel copy = board;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_ModelCopyInPlay);

void BM_ModelPlayStoredMoves(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        zembra::BoardModel board(lastLevel());
        frames = playToTheEnd(board);
        benchmark::DoNotOptimize(board);
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_ModelPlayStoredMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
