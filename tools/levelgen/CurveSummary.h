// The table the generator prints after a run: per block of twenty levels, the grid sizes, cars,
// obstacles, mean budget, how many levels need a car to step aside, and the mean path length.
// It is how the shape of the curve is checked by eye after changing the plans.
#pragma once

#include <string>
#include <vector>

#include "solver/Generator.h"

namespace zembra::levelgen {

class CurveSummary {
public:
    static std::string of(const std::vector<GeneratedLevel>& levels, int block = 20);
};

}  // namespace zembra::levelgen
