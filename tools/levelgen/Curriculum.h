// The difficulty curve over the 140 levels. The first six each teach one idea (one car; two
// cars; an obstacle to steer round; a car in the way; an order that matters; stepping aside),
// then the ideas mix, and by blocks of twenty the grid grows, cars and obstacles are added,
// paths get longer and more levels need a car to stop off its spot first. Levels 6 and 19 are
// the ones the free valet demonstrates, so both need a move worth watching.
#pragma once

#include <vector>

#include "levelgen/LevelPlan.h"

namespace zembra::levelgen {

class Curriculum {
public:
    static constexpr int LEVEL_COUNT = 140;
    static constexpr int BLOCK = 20;

    static LevelPlan planFor(int number);
    static std::vector<LevelPlan> all(int count = LEVEL_COUNT);
};

}  // namespace zembra::levelgen
