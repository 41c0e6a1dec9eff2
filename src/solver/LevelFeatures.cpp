/*
 * Measures a solved level in separate passes: piece counts, a search over sets of parked cars, a
 * flood fill per car with and without obstacles, and a replay of the stored solution. The passes
 * number cars as the solver's puzzle does, so the solver has to be built from the same level. The
 * replay tracks where each car stands, because a close pass depends on the moves made before it.
 */
#include "solver/LevelFeatures.h"

#include "solver/SweepTable.h"

#include <algorithm>
#include <vector>

namespace zembra::levelgen {

namespace {

// Cells a car needs to reach its spot from its start, through `passable`; -1 when it cannot.
int shortestWay(const BitGrid& g, Mask own, Mask spot, Mask passable) {
    // Floods outward from both car cells at once, one ring per step. A spot touching the car is
    // found at step 1 and gives 3: one car cell and the two spot cells.
    Mask reached = own;
    Mask frontier = own;
    for (int steps = 1; frontier; ++steps) {
        if (g.neighbours(frontier) & spot) return steps + 2;  // a car cell, the way, both spot cells
        // Leaving out the cells already reached makes the frontier run dry when the spot is cut
        // off, which ends the loop.
        frontier = g.neighbours(frontier) & passable & ~reached;
        reached |= frontier;
    }
    return -1;
}

}  // namespace

LevelFeatures LevelFeatures::measure(const Level& level, RulesSolver& rules) {
    LevelFeatures f;
    const Puzzle& pz = rules.puzzle();
    const BitGrid& g = pz.grid();
    const int cars = std::min(pz.carCount(), MAX_CARS);
    f.cars = cars;
    for (const Obstacle& o : level.obstacles) (obstacleLength(o.type) > 0 ? f.obstacles : f.decorations) += 1;
    f.bestMoves = level.bestMoves;
    f.stops = std::max(0, level.bestMoves - cars);

    const RulesSolver::State start = rules.start();
    for (int i = 0; i < cars; ++i) f.blockedAtStart += !rules.canPark(start, i);

    // Parking only, every order: a reachable set of parked cars from which nobody can park.
    const int full = (1 << cars) - 1;
    // One entry per set of parked cars, with bit i standing for car i: 3 cars give full = 7 and 8
    // entries.
    std::vector<bool> seen(static_cast<std::size_t>(full + 1), false);
    std::vector<int> todo{0};
    seen[0] = true;
    while (!todo.empty()) {
        const int parked = todo.back();
        todo.pop_back();
        // Each set is rebuilt from the start position, so cars not yet parked still stand where
        // they began.
        RulesSolver::State s = start;
        for (int i = 0; i < cars; ++i)
            if (parked & (1 << i)) s[static_cast<std::size_t>(i)] = RulesSolver::PARKED;
        bool any = false;
        for (int i = 0; i < cars; ++i) {
            if ((parked & (1 << i)) || !rules.canPark(s, i)) continue;
            any = true;
            const int next = parked | (1 << i);
            if (!seen[static_cast<std::size_t>(next)]) {
                seen[static_cast<std::size_t>(next)] = true;
                todo.push_back(next);
            }
        }
        if (!any && parked != full) f.orderTrap = true;
    }

    for (int i = 0; i < cars; ++i) {
        const Puzzle::CarEntry& c = pz.car(i);
        const Mask own = g.dominoMask(c.startDomino);
        // Both fills leave the other cars out, so the difference comes from the obstacles alone.
        const int open = shortestWay(g, own, c.spot, g.all() & ~own & ~c.spot);
        const int walled = shortestWay(g, own, c.spot, g.all() & ~own & ~c.spot & ~pz.obstacles());
        if (open > 0 && walled > 0) f.steerExtra = std::max(f.steerExtra, walled - open);
    }

    int points = 0;
    for (const Move& m : level.solution) {
        points += static_cast<int>(m.path.size());
        f.longestPath = std::max(f.longestPath, static_cast<int>(m.path.size()));
        // A turn needs two steps to compare, so a path of n points has at most n - 2 turns.
        for (std::size_t k = 2; k < m.path.size(); ++k)
            f.turns += angleOfStep(m.path[k - 2], m.path[k - 1]) != angleOfStep(m.path[k - 1], m.path[k]);
    }
    const SweepTable& table = SweepTable::forGrid(pz.gridSize());
    std::vector<int> placement;
    for (int i = 0; i < cars; ++i) placement.push_back(SweepTable::placement(pz.car(i).head, pz.car(i).angle));
    for (const Move& m : level.solution) {
        int car = 0;
        while (car < cars && pz.car(car).colour != m.colour) ++car;
        if (car == cars || m.path.size() < 2) continue;
        std::vector<int> others;
        for (int j = 0; j < cars; ++j)
            if (j != car) others.push_back(placement[static_cast<std::size_t>(j)]);
        f.closePasses += table.pathPassesClose(placement[static_cast<std::size_t>(car)], m.path, others);
        const Cell end = m.path.back();
        // Updated after the close-pass count, which needs the placement the drive started from.
        // The new heading is that of the last step.
        placement[static_cast<std::size_t>(car)] =
            SweepTable::placement(g.index(end), angleOfStep(m.path[m.path.size() - 2], end));
    }
    if (!level.solution.empty()) f.meanPathPoints = static_cast<double>(points) / static_cast<double>(level.solution.size());
    return f;
}

}  // namespace zembra::levelgen
