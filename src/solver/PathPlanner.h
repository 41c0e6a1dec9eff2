// The path a player would draw for one car, given where everything else stands: the fewest
// cells, then the fewest close passes and turns, among the paths whose drive keeps the car's
// crash box clear of every other car (the SweepTable decides each curve piece). One call plans the best path to
// every place the car can stop and to both ways of entering its spot, so the solver asks once
// per car and position.
#pragma once

#include <array>
#include <vector>

#include "solver/SweepTable.h"

namespace zembra::levelgen {

class PathPlanner {
public:
    struct Query {
        int placement = 0;   // where the car stands: head cell * 4 + angle
        Mask passable = 0;   // cells a path may cross: free, not the car's own, not its spot
        int spotA = -1;      // the spot's cells; -1 when the car may not park now
        int spotB = -1;
        PlacementSet others{};  // the other cars, standing or parked
    };

    explicit PathPlanner(const SweepTable& table);

    void plan(const Query& query);

    // Stopping off the spot at that placement: cost (100 a cell, 3 a close pass, 1 a turn) or -1.
    int stopCost(int placement) const;
    std::vector<int> stopPath(int placement) const;
    // Parking so the car ends with its head on spot cell A (k = 0) or B (k = 1).
    int parkCost(int k) const;
    std::vector<int> parkPath(int k) const;
    int parkPlacement(int k) const;
    // The stop placements this plan reached, for walking the options.
    const std::vector<int>& reachedStops() const { return reachedStops_; }

private:
    struct End {
        int cost = -1;
        int lastState = -1;  // -1: a two-point path straight from the seed
        int seed = -1;
        int extra[2] = {-1, -1};  // cells after lastState's cell
    };
    static constexpr int CELL_COST = 100;
    static constexpr int CLOSE_COST = 3;

    void offerEnd(End& end, int cost, int lastState, int seed, int x, int y);
    std::vector<int> pathOf(const End& end) const;

    const SweepTable& table_;
    const BitGrid& grid_;
    Query q_;
    std::vector<int> dist_;
    std::vector<int> parent_;
    std::vector<int> seedOf_;
    std::vector<End> stops_;
    std::vector<int> reachedStops_;
    std::array<End, 2> parks_;
};

}  // namespace zembra::levelgen
