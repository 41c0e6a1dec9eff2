#include "solver/Curriculum.h"

#include <algorithm>
#include <array>

#include "solver/Measures.h"

namespace zembra::levelgen {

namespace {

struct Stage {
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
    {13, 6, 7, 2, 3, 1, 3, 0, 0, 4.5},
    {24, 6, 7, 2, 4, 2, 4, 9, 0, 5.5},
    {0, 7, 7, 3, 4, 3, 5, 10, 0, 6.0},
    {70, 7, 8, 3, 5, 3, 6, 11, 1, 6.0},
    {0, 8, 8, 4, 5, 4, 6, 12, 2, 6.5},
    {0, 8, 8, 4, 5, 4, 7, 13, 3, 6.5},
    {0, 8, 8, 4, 5, 5, 7, 13, 4, 6.5},
}};

// Levels 7-20 by hand: cars and stops, so that neighbours differ in shape.
struct Opening {
    int cars;
    int stops;
};
constexpr std::array<Opening, 14> OPENING = {{
    {2, 1}, {3, 0}, {3, 0}, {2, 1}, {2, 0}, {3, 1}, {3, 0}, {3, 1}, {4, 0}, {3, 1}, {3, 0}, {4, 0}, {3, 1}, {4, 1},
}};

// Where in a block (positions 0-19, from block 2 on) the kinds of level go. Rests open each
// half; the levels whose whole puzzle is the parking order come early, where the bits are low;
// stops are handed out from the end of the block, where the bits are highest.
constexpr std::array<int, 2> REST_AT = {0, 10};
constexpr std::array<int, 5> ORDER_AT = {1, 3, 6, 9, 13};
// Single winning orders sit among those, where no stop aside blurs the order: one with the
// block's fewest cars, one with its most, so the two differ in shape.
constexpr std::array<int, 2> SINGLE_AT = {6, 13};
// The first ones listed take the double stops: even places, where the car count is lowest.
constexpr std::array<int, 13> STOPS_FROM_THE_END = {18, 16, 14, 12, 19, 17, 15, 11, 8, 7, 5, 4, 2};
// Within a block the aimed bits rise by this much a level.
constexpr double BITS_SLOPE = 0.12;
// How far above its block's goal a block aims, so near misses still clear it.
constexpr double BITS_MARGIN = 0.35;

template <std::size_t N>
int indexIn(const std::array<int, N>& list, int value) {
    for (std::size_t k = 0; k < N; ++k)
        if (list[k] == value) return static_cast<int>(k);
    return -1;
}

void aimBits(LevelPlan& p, double target, double below, double above) {
    p.bitsTarget = target;
    p.bitsMin = std::max(0.4, target - below);
    p.bitsMax = target + above;
}

void makeRest(LevelPlan& p) {
    p.bitsMin = p.bitsMax = p.bitsTarget = 0;
    p.stops = 0;
    p.orderTrap = Need::Never;
}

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
            // Three cars, so it is not the same shape as the level before.
            p.lesson = "an order that matters";
            p.cars = 3;
            p.obstaclesMax = 2;
            p.blockedMax = 0;
            p.orderTrap = Need::Always;
            p.minMeanPath = 4.5;
            aimBits(p, 1, 0.6, 0.7);
            break;
        default:
            p.lesson = "stepping aside";
            p.cars = 2;
            p.obstaclesMin = 1;
            p.obstaclesMax = 3;
            p.stops = 1;
            p.minMeanPath = 4;
            aimBits(p, 1.5, 0.5, 1.5);
            p.bitsMin = 1;
            p.maxCarelessWin = 0.5;
            p.maxDetourShare = 0.3;
            break;
    }
    if (p.bitsMax == 12 && p.bitsMin == 0) makeRest(p);
    return p;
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
    // The car count cycles through the block's range, so neighbours differ in shape.
    p.cars = st.carsLo + pos % (st.carsHi - st.carsLo + 1);
    p.obstaclesMin = st.obstaclesLo;
    p.obstaclesMax = st.obstaclesHi;
    p.minMeanPath = st.minMeanPath;
    p.needInteraction = true;
    p.maxClosePasses = number <= BLOCK ? 0 : p.cars / 2;
    p.decorations = number >= 8 && number % 4 == 0 ? (block >= 3 ? 2 : 1) : 0;
    p.clippedMax = number <= 10 ? 0 : 1;
    p.maxDetourShare = block >= 3 ? 0.3 : block >= 1 ? 0.5 : 1.0;

    if (block == 0) {
        // The opening block: a rest at 8, the corner at 11, stops where the free valet can show
        // them (19), the rest mixing the first ideas with a slow rise of the bits.
        aimBits(p, 0.5 + 0.1 * (number - 7), 0.5, 1.0);
        const Opening& o = OPENING[static_cast<std::size_t>(number - 7)];
        p.cars = o.cars;
        p.stops = o.stops;
        if (p.stops > 0) p.bitsMax += 1.0;
        if (number == 8) makeRest(p);
        if (number == CORNER_LESSON) {
            p.lesson = "round the corner, not along it";
            p.cars = 2;
            p.clippedMin = p.clippedMax = 1;
            p.needInteraction = false;
            makeRest(p);
        }
        if (number == 19) {
            p.lesson = "stepping aside, then the right order";
            p.cars = 3;
            p.stops = 1;
            p.bitsMin = 1;
            p.maxCarelessWin = 0.5;
            p.maxDetourShare = 0.3;
        }
        return p;
    }

    const double goal = 0.5 * (block + 1) + BITS_MARGIN;
    const double rests = static_cast<double>(REST_AT.size());
    double offset = 0;  // mean ramp offset of the levels that are not rests
    for (int r : REST_AT) offset -= BITS_SLOPE * (r - 9.5);
    offset /= BLOCK - rests;
    const double level = goal * BLOCK / (BLOCK - rests) - offset;
    aimBits(p, level + BITS_SLOPE * (pos - 9.5), 0.5, 0.9);
    if (indexIn(REST_AT, pos) >= 0) {
        makeRest(p);
        return p;
    }
    if (const int k = indexIn(SINGLE_AT, pos); k >= 0) {
        p.singleOrder = true;
        p.cars = k == 0 ? st.carsLo : st.carsHi;
    }
    const int k = indexIn(STOPS_FROM_THE_END, pos);
    if (indexIn(ORDER_AT, pos) < 0 && k >= 0 && k < st.stopLevels) {
        p.stops = k < st.doubleStops ? 2 : 1;
        // A stop aside seldom comes cheap for the careless player, and two of them may well beat
        // it every time.
        p.bitsMax = p.stops == 2 ? LevelMeasures::BITS_CAP : p.bitsMax + 1.0;
    }
    // Two cars without a stop have one shape only (one waits, or one traps the other).
    if (p.stops == 0 && p.cars == 2) p.cars = 3;
    return p;
}

std::vector<LevelPlan> Curriculum::all(int count) {
    std::vector<LevelPlan> plans;
    for (int n = 1; n <= count; ++n) plans.push_back(planFor(n));
    return plans;
}

}  // namespace zembra::levelgen
