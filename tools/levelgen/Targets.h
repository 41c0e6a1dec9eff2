// What a whole level file must reach, by blocks of twenty (block 1 = levels 1-20), on the
// measures of Measures.h:
//  1. every budget is the proven minimum (levels 1-10 may carry one move of slack);
//  2. rests (levels the careless player always wins): at most 2 among levels 7-20, at most 3
//     in each later block, never two in a row after level 10;
//  3. block mean bits at least 0.5, 1, 1.5, ... 3.5, never lower than the block before, and in
//     each block the last five levels at least 1 bit above the first five on average;
//  4. from block 2, at least 2 levels with a single winning order and at least 4 without a
//     detour that the careless player can still lose;
//  5. detour share at most one half from block 2 and 30 % from block 4; the valet's two
//     demonstration levels (6 and 19) need a detour, at most 30 % and at most an even chance
//     for the careless player;
//  6. at most 2 levels of one structure in a block, and never the same structure twice in a row;
//  7. no clipped car in levels 1-10; from level 11 at most one a level, and none before the
//     level that teaches going round a corner, which has exactly one;
//  8. the opening six each show their one idea: one car; two free cars; an obstacle to steer
//     round; a car in the way; an order that matters; stepping aside.
// Each miss is reported as one line naming the target, the block or level, and the figure.
#pragma once

#include <string>
#include <vector>

#include "solver/Curriculum.h"
#include "solver/Level.h"
#include "solver/Measures.h"

namespace zembra::levelgen {

class Targets {
public:
    static constexpr int BLOCK = 20;
    static constexpr int CORNER_LESSON = Curriculum::CORNER_LESSON;  // teaches going round a corner

    static double bitsGoal(int block) { return 0.5 * (block + 1); }  // block from 0

    // Every target the levels miss; empty when all are met.
    static std::vector<std::string> misses(const std::vector<Level>& levels, const std::vector<LevelMeasures>& measures);
    // One line per level.
    static std::string levelTable(const std::vector<Level>& levels, const std::vector<LevelMeasures>& measures);
    // One line per block of twenty, every measure the targets name.
    static std::string blockTable(const std::vector<LevelMeasures>& measures);
};

}  // namespace zembra::levelgen
