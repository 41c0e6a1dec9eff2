// The board model's costs: building the level catalogue from a full 140-level file beside a bare
// JSON parse of the same text (the floor), and one grid search across an 8 x 8 board.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "board/AStarMap.h"
#include "board/LevelData.h"

namespace {

using nlohmann::json;

// A synthetic level file of the shipped size: 140 levels on 7 x 7 grids, each with 6 cars, 6
// spots, 8 obstacles and 6 solution moves of 12 points, numbers partly written as strings as the
// authoring tools do. Fixed seed, so every run parses the same text.
std::string makeLevelFile(bool indented) {
    static const char* colours[6] = {"RED", "BLUE", "GREEN", "YELLOW", "ORANGE", "PURPLE"};
    std::mt19937 rng(2024);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // A head cell whose trailing cells stay on the grid for that angle.
    const auto piece = [&](int length) {
        const int angle = pick(4);
        int x = pick(7), y = pick(7);
        if (angle == 0) x = length - 1 + pick(8 - length);
        if (angle == 1) y = length - 1 + pick(8 - length);
        if (angle == 2) x = pick(8 - length);
        if (angle == 3) y = pick(8 - length);
        return json{{"posX", x}, {"posY", y}, {"gridLength", length}, {"angle", angle}};
    };
    json levels = json::object();
    char buf[32];
    for (int level = 1; level <= 140; ++level) {
        json cars = json::array(), targets = json::array(), obstacles = json::array(), solutions = json::array();
        for (const char* colour : colours) {
            json car = piece(2);
            car["color"] = colour;
            cars.push_back(car);
            json target = piece(2);
            target["color"] = colour;
            targets.push_back(target);
        }
        for (int o = 0; o < 8; ++o) {
            const int type = 1 + pick(4);
            json obstacle = piece(type == 2 ? 3 : type == 3 ? 1 : 2);
            obstacle["type"] = type;
            obstacles.push_back(obstacle);
        }
        for (const char* colour : colours) {
            json path = json::array();
            int cx = pick(7), cy = pick(7);
            for (int p = 0; p < 12; ++p) {
                path.push_back({{"x", 30 + 60 * cx}, {"y", 30 + 60 * cy}});
                if (rng() & 1) {
                    cx = cx == 6 ? 5 : cx == 0 ? 1 : cx + ((rng() & 1) ? 1 : -1);
                } else {
                    cy = cy == 6 ? 5 : cy == 0 ? 1 : cy + ((rng() & 1) ? 1 : -1);
                }
            }
            std::snprintf(buf, sizeof buf, "%.3f", 1.0 + pick(5000) / 1000.0);
            solutions.push_back({{"colorData", colour}, {"pathData", path}, {"timeData", buf}});
        }
        std::snprintf(buf, sizeof buf, "lot_starting_%d", level);
        levels[buf] = {{"config", {{"bestMoves", std::to_string(3 + level % 6)}, {"gridXY", "7"}}},
                       {"targets", targets}, {"cars", cars}, {"obstacles", obstacles}, {"solutions", solutions}};
    }
    const json root = {{"speeds", {{"RED", 2.5}, {"BLUE", "3"}, {"GREEN", 2}}}, {"levels", levels}};
    return indented ? root.dump(2) : root.dump();
}

const std::string& levelFile(bool indented) {
    static const std::string compact = makeLevelFile(false);
    static const std::string pretty = makeLevelFile(true);
    return indented ? pretty : compact;
}

void BM_BuildCatalogue(benchmark::State& state) {
    const std::string& text = levelFile(state.range(0) != 0);
    for (auto _ : state) {
        const bool ok = zembra::LevelData::loadDataFromString(text);
        benchmark::DoNotOptimize(ok);
    }
    if (zembra::LevelData::levelCount(zembra::LevelData::LOTS_STARTING) != 140) state.SkipWithError("catalogue is not 140 levels");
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
