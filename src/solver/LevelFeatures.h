// What a solved level asks of the player, measured rather than assumed, so the generator can
// pick levels that teach one idea at a time and then raise the stakes: cars that cannot park
// until another one has gone, a parking order that traps a car, stops off the spot, obstacles
// that lengthen the way, and how long the drawn paths are.
#pragma once

#include "solver/Level.h"
#include "solver/RulesSolver.h"

namespace zembra::levelgen {

struct LevelFeatures {
    int cars = 0;
    int obstacles = 0;    // pieces that block cells
    int decorations = 0;
    int bestMoves = 0;
    int stops = 0;        // moves that leave a car off its spot
    int blockedAtStart = 0;  // cars with no way to their spot until another car moves
    bool orderTrap = false;  // parking cars in some order leaves one that cannot park at all
    int steerExtra = 0;   // the most cells obstacles add to one car's shortest way to its spot
    double meanPathPoints = 0;
    int longestPath = 0;
    int turns = 0;        // over the whole solution
    int closePasses = 0;  // solution drives that pass another car within the comfort margin

    static LevelFeatures measure(const Level& level, RulesSolver& rules);
};

}  // namespace zembra::levelgen
