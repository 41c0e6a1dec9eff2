// When each valet move starts and how fast each colour drives. The valet starts move i + 1
// timeData(i + 1) - timeData(i) - 0.1 s per point of the new path after move i, so the times
// written here are those of a calm player: the next path is begun once the previous car has
// stopped and after a short look at the board, and drawing it takes 0.1 s a point.
#pragma once

#include <string>
#include <vector>

#include "solver/Level.h"
#include "solver/Prng.h"

namespace zembra::levelgen {

class SolutionTiming {
public:
    // Speeds per colour, in path points per second, indexed like COLOUR_NAMES.
    static double speedOf(int colour);
    // How long the game drives a path of `points` points: (points, or 2 for three or fewer) /
    // speed, at least 0.3 s, in whole milliseconds rounded up.
    static int driveMs(int points, double speed);
    // Start times in ms for the solution's moves; the pauses vary a little with the stream.
    static std::vector<int> schedule(const std::vector<Move>& moves, Prng& rng);
    // Seconds as the level file writes them: at most three decimals, no trailing zeros.
    static std::string formatSeconds(int ms);
};

}  // namespace zembra::levelgen
