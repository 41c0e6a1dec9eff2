// One stored move of a level's solution, as the valet replays it: the car's colour, the path as
// drawn (board points at cell centres, the touched cell of the car first) and when the drive
// started, in seconds after the level started.
#pragma once

#include <string>
#include <vector>

#include "runtime/display/Geometry.h"

namespace zembra {

struct SolutionRecord {
    std::string colorData;
    std::vector<Point> pathData;
    double timeData = 0;
    friend bool operator==(const SolutionRecord&, const SolutionRecord&) = default;
};

}  // namespace zembra
