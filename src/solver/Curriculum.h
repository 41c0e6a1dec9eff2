// The difficulty curve over the 140 levels, set by the thinking each level asks for (Measures.h)
// and checked against Targets.h. The first six each teach one idea (one car; two cars; an
// obstacle to steer round; a car in the way; an order that matters; stepping aside); level 11
// teaches going round a corner rather than along it. Then by blocks of twenty the careless
// player's bits rise (a planned slope within each block, a higher goal each block), with rests
// opening each half, early levels whose whole puzzle is the parking order, a few with a single
// winning order, and stops aside handed out from the end of the block; the grid grows, cars and
// obstacles are added and stops double. Levels 6 and 19 are the ones the free valet
// demonstrates, so both need a move worth watching.
#pragma once

#include <vector>

#include "solver/LevelPlan.h"

namespace zembra::levelgen {

class Curriculum {
public:
    static constexpr int LEVEL_COUNT = 140;
    static constexpr int BLOCK = 20;
    static constexpr int CORNER_LESSON = 11;

    static LevelPlan planFor(int number);
    static std::vector<LevelPlan> all(int count = LEVEL_COUNT);
};

}  // namespace zembra::levelgen
