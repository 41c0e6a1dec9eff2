/*
 * Works out what a level must be like from its number alone. planFor clamps the number, leaves the
 * first six to hand-set lessons and reads the rest from the table row of their block of twenty,
 * where the position inside the block picks the car count and the levels that need stops. Nothing
 * is random or remembered, so a number gives the same plan in whatever order the calls come.
 */
#include "levelgen/Curriculum.h"

#include <algorithm>
#include <array>

namespace zembra::levelgen {

namespace {

struct Stage {
    // Counted over all levels, not within the block: 24 in the second row gives the smaller grid
    // to levels 21 to 24. With 0 the whole block uses largeGrid.
    int smallGridUntil;  // levels up to this number use the smaller grid
    int smallGrid;
    int largeGrid;
    int carsLo, carsHi;
    int obstaclesLo, obstaclesHi;
    int stopLevels;      // levels of the block that need a car to step aside
    int doubleStops;     // of those, how many need two such moves (the last ones)
    double minMeanPath;
};

// One row per block of twenty levels.
constexpr std::array<Stage, 7> STAGES = {{
    {13, 6, 7, 2, 3, 1, 3, 3, 0, 4.5},
    {24, 6, 7, 3, 3, 2, 4, 5, 0, 5.5},
    {0, 7, 7, 3, 4, 3, 5, 7, 0, 6.0},
    {70, 7, 8, 4, 4, 3, 6, 8, 1, 6.5},
    {0, 8, 8, 4, 5, 4, 6, 10, 2, 7.0},
    {0, 8, 8, 5, 5, 5, 7, 11, 3, 7.0},
    {0, 8, 8, 5, 6, 5, 8, 13, 4, 7.0},
}};

// Fields a case leaves alone keep LevelPlan's defaults. The default case is level 6, since planFor
// passes on only 1 to 6.
LevelPlan lesson(int number) {
    LevelPlan p;
    p.number = number;
    p.gridSize = 6;
    p.maxClosePasses = 0;
    switch (number) {
        case 1:
            p.lesson = "one car";
            p.cars = 1;
            p.minMeanPath = 5;
            p.maxMeanPath = 8;
            break;
        case 2:
            p.lesson = "two cars";
            p.cars = 2;
            p.blockedMax = 0;
            p.orderTrap = Need::Never;
            p.minMeanPath = 4.5;
            p.maxMeanPath = 8;
            break;
        case 3:
            p.lesson = "an obstacle to steer round";
            p.cars = 1;
            p.obstaclesMin = 1;
            p.obstaclesMax = 2;
            p.steerMin = 2;
            p.minMeanPath = 6;
            break;
        case 4:
            p.lesson = "a car in the way";
            p.cars = 2;
            p.obstaclesMax = 1;
            p.blockedMin = 1;
            p.orderTrap = Need::Never;
            p.minMeanPath = 4.5;
            break;
        case 5:
            p.lesson = "an order that matters";
            p.cars = 2;
            p.obstaclesMax = 2;
            p.blockedMax = 0;
            p.orderTrap = Need::Always;
            p.minMeanPath = 4.5;
            break;
        default:
            p.lesson = "stepping aside";
            p.cars = 2;
            p.obstaclesMin = 1;
            p.obstaclesMax = 3;
            p.stops = 1;
            p.minMeanPath = 4;
            break;
    }
    return p;
}

// Is position `pos` (0..19) of its block one of the k spread evenly over the block?
int spreadIndex(int pos, int k) {
    // Takes the middle of each of k equal slices: k = 5 gives positions 2, 6, 10, 14 and 18. Up to
    // k = BLOCK no two slices share a position.
    for (int j = 0; j < k; ++j)
        if (pos == std::min(Curriculum::BLOCK - 1, (j * Curriculum::BLOCK + Curriculum::BLOCK / 2) / k)) return j;
    return -1;
}

}  // namespace

LevelPlan Curriculum::planFor(int number) {
    number = std::clamp(number, 1, LEVEL_COUNT);
    if (number <= 6) return lesson(number);

    const int block = std::min((number - 1) / BLOCK, static_cast<int>(STAGES.size()) - 1);
    const int pos = (number - 1) % BLOCK;
    const Stage& st = STAGES[static_cast<std::size_t>(block)];
    LevelPlan p;
    p.number = number;
    p.lesson = "mixed";
    p.gridSize = number <= st.smallGridUntil ? st.smallGrid : st.largeGrid;
    // The second half of a block takes the higher count, and so do positions 1, 4 and 7 of the
    // first half.
    p.cars = pos >= BLOCK / 2 || pos % 3 == 1 ? st.carsHi : st.carsLo;
    p.obstaclesMin = st.obstaclesLo;
    p.obstaclesMax = st.obstaclesHi;
    p.minMeanPath = st.minMeanPath;
    p.needInteraction = true;
    p.maxClosePasses = number <= BLOCK ? 0 : p.cars / 2;
    p.decorations = number >= 8 && number % 4 == 0 ? (block >= 3 ? 2 : 1) : 0;

    if (block == 0) {
        // The first block keeps its stops where the free valet can show them.
        if (number == 12) p.stops = 1;
        if (number == 19) {
            p.lesson = "stepping aside, then the right order";
            p.cars = 3;
            p.stops = 1;
            p.blockedMin = 1;
        }
        if (number == 20) p.orderTrap = Need::Always;
        return p;
    }
    const int j = spreadIndex(pos, st.stopLevels);
    // In the block from level 61, with 8 stop levels and 1 double, only j = 7 asks for two:
    // position 18, level 79.
    if (j >= 0) p.stops = j >= st.stopLevels - st.doubleStops ? 2 : 1;
    return p;
}

// A count past LEVEL_COUNT repeats the last level's plan, its number included, because planFor
// clamps.
std::vector<LevelPlan> Curriculum::all(int count) {
    std::vector<LevelPlan> plans;
    for (int n = 1; n <= count; ++n) plans.push_back(planFor(n));
    return plans;
}

}  // namespace zembra::levelgen
