/*
 * Cuts the list of levels into consecutive runs, adds up the features of each run and prints one
 * row of means, totals and ranges per run beneath a fixed header. An empty list gives the header
 * alone.
 */
#include "levelgen/CurveSummary.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace zembra::levelgen {

std::string CurveSummary::of(const std::vector<GeneratedLevel>& levels, int block) {
    std::string out = "levels   grids          cars      obstacles  budget  detours    path  close\n";
    // A block of 0 would keep the loop from advancing.
    block = std::max(1, block);
    for (std::size_t first = 0; first < levels.size(); first += static_cast<std::size_t>(block)) {
        // The end is exclusive, and the last row may cover fewer levels: 45 levels in blocks of 20
        // give rows of 20, 20 and 5.
        const std::size_t last = std::min(levels.size(), first + static_cast<std::size_t>(block));
        std::map<int, int> grids;
        int carsMin = 99, carsMax = 0, cars = 0, obstacles = 0, budget = 0, detours = 0, twoStops = 0, close = 0;
        double path = 0;
        for (std::size_t i = first; i < last; ++i) {
            const LevelFeatures& f = levels[i].features;
            grids[levels[i].level.gridSize] += 1;
            carsMin = std::min(carsMin, f.cars);
            carsMax = std::max(carsMax, f.cars);
            cars += f.cars;
            obstacles += f.obstacles;
            budget += f.bestMoves;
            // The comparison adds 1 when true. A level with two stops counts in both detours and
            // twoStops.
            detours += f.stops > 0;
            twoStops += f.stops > 1;
            path += f.meanPathPoints;
            close += f.closePasses;
        }
        // The row's real level count, at least 1 here, and a double so that the means keep their
        // fractions.
        const double k = static_cast<double>(last - first);
        std::string gridText;
        for (const auto& [n, count] : grids) gridText += std::to_string(n) + "x" + std::to_string(n) + ":" + std::to_string(count) + " ";
        char line[200];
        // The range shown is the position in the list, starting at 1, not the number of the
        // level's plan. Text beyond the buffer is cut off.
        std::snprintf(line, sizeof line, "%3zu-%-3zu  %-13s  %d-%d %.1f   %4.1f       %4.1f    %2d (%d x2)  %4.1f  %3d\n",
                      first + 1, last, gridText.c_str(), carsMin, carsMax, cars / k, obstacles / k, budget / k, detours,
                      twoStops, path / k, close);
        out += line;
    }
    return out;
}

}  // namespace zembra::levelgen
