/*
 * Finds the cheapest drives for one car with a Dijkstra search over states of cell and heading,
 * numbered cell * 4 + heading. Costs add up cells, turns and passes close to other cars, and a
 * piece that touches another car is refused. The search starts from either cell of the car and
 * records the best end for each stop placement and for the two ways onto the spot. Call plan
 * first: the cost, path and placement queries read its results, and the next plan replaces them.
 */
#include "solver/PathPlanner.h"

#include <algorithm>
#include <functional>
#include <queue>

namespace zembra::levelgen {

PathPlanner::PathPlanner(const SweepTable& table) : table_(table), grid_(table.grid()) {}

void PathPlanner::offerEnd(End& end, int cost, int lastState, int seed, int x, int y) {
    // On equal cost the earlier end stays. Testing this first also saves building a path that
    // would be dropped.
    if (end.cost >= 0 && end.cost <= cost) return;
    End candidate{cost, lastState, seed, {x, y}};
    // A cheapest route through (cell, heading) states can, rarely, cross itself; the game would
    // cut such a path back, so it is not offered.
    const std::vector<int> cells = pathOf(candidate);
    // After sorting, a cell visited twice shows up as two equal neighbours.
    std::vector<int> sorted = cells;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return;
    end = candidate;
}

void PathPlanner::plan(const Query& query) {
    q_ = query;
    const int states = grid_.cellCount() * 4;
    dist_.assign(static_cast<std::size_t>(states), -1);
    parent_.assign(static_cast<std::size_t>(states), -1);
    seedOf_.assign(static_cast<std::size_t>(states), -1);
    stops_.assign(static_cast<std::size_t>(states), End{});
    reachedStops_.clear();
    parks_ = {};
    // Comes after the clearing above, so an invalid placement cannot leave the previous query's
    // paths behind.
    if (!table_.isValidPlacement(q_.placement)) return;

    // Placement 27 is head cell 6 with angle 3; the body lies one step against the angle.
    const int head = q_.placement / 4;
    const int angle = q_.placement % 4;
    const int body = grid_.step(head, (angle + 2) % 4);
    const bool canPark = q_.spotA >= 0 && q_.spotB >= 0;
    auto isSpot = [&](int c) { return canPark && (c == q_.spotA || c == q_.spotB); };
    auto otherSpot = [&](int c) { return c == q_.spotA ? q_.spotB : q_.spotA; };
    auto free = [&](int c) { return c >= 0 && (q_.passable & BitGrid::bit(c)); };
    auto clear = [&](const PieceConflicts& s) { return !overlaps(s.touch, q_.others); };
    // Passing close costs like a few turns: worth a detour of shape, not of length.
    auto tight = [&](const PieceConflicts& s) { return overlaps(s.close, q_.others) ? CLOSE_COST : 0; };

    using Item = std::pair<int, int>;  // cost, state
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    auto push = [&](int state, int cost, int parent, int seed) {
        int& d = dist_[static_cast<std::size_t>(state)];
        // A better cost pushes a second entry and leaves the old one in the queue, to be skipped
        // when it is popped.
        if (d >= 0 && d <= cost) return;
        d = cost;
        parent_[static_cast<std::size_t>(state)] = parent;
        seedOf_[static_cast<std::size_t>(state)] = seed;
        open.push({cost, state});
    };
    // Entering spot cell t heading `in` from a piece already checked: finish on the other cell.
    auto tryPark = [&](int t, int in, int costAtT, int lastState, int seed) {
        const int t2 = otherSpot(t);
        const int out = angleOfStep(grid_.cellAt(t), grid_.cellAt(t2));
        // Refuses spot cells that are not neighbours, and a finish that would double straight
        // back.
        if (out < 0 || out == (in + 2) % 4) return;
        const PieceConflicts& piece = table_.last(t, in, out);
        if (!clear(piece)) return;
        // Index 0 means the car ends with its head on spotA, index 1 on spotB.
        const int k = t2 == q_.spotA ? 0 : 1;
        offerEnd(parks_[static_cast<std::size_t>(k)], costAtT + CELL_COST + (out != in) + tight(piece), lastState, seed,
                 t, t2);
    };

    for (bool fromBody : {false, true}) {
        const int seed = fromBody ? body : head;
        for (int out = 0; out < 4; ++out) {
            const int next = grid_.step(seed, out);
            if (next < 0 || next == head || next == body) continue;
            // Touching the head and turning costs a turn; touching the body swings the car back first.
            const int turns = fromBody ? (out == (angle + 2) % 4 ? 1 : 2) : (out != angle ? 1 : 0);
            const int cost = 2 * CELL_COST + turns;
            const PieceConflicts& start = table_.first(q_.placement, fromBody, out);
            // Spot cells are not pushed as states: entering one leads straight to the finish, so
            // no route drives across the spot to somewhere else.
            if (isSpot(next)) {
                // The start piece ends half-way into the spot; the last piece finishes it.
                if (clear(start)) tryPark(next, out, cost + tight(start), -1, seed);
                continue;
            }
            if (!free(next)) continue;
            // A path of just two cells is first and last piece at once and has its own table
            // entry. Longer paths use the start piece, so the two are tested separately.
            const PieceConflicts& whole = table_.single(q_.placement, fromBody, out);
            if (clear(whole))
                offerEnd(stops_[static_cast<std::size_t>(SweepTable::placement(next, out))], cost + tight(whole), -1, seed,
                         next, -1);
            if (clear(start)) push(next * 4 + out, cost + tight(start), -1, seed);
        }
    }

    while (!open.empty()) {
        const auto [cost, state] = open.top();
        open.pop();
        // The state was reached more cheaply after this entry was pushed.
        if (cost != dist_[static_cast<std::size_t>(state)]) continue;
        const int c = state / 4;
        const int in = state % 4;
        for (int out = 0; out < 4; ++out) {
            if (out == (in + 2) % 4) continue;
            const int x = grid_.step(c, out);
            if (x < 0) continue;
            const int stepCost = cost + CELL_COST + (out != in);
            // The piece across c differs when the path goes on beyond x and when it ends there, so
            // either may be clear while the other touches a car.
            const PieceConflicts& through = table_.interior(c, in, out);
            if (isSpot(x)) {
                if (clear(through)) tryPark(x, out, stepCost + tight(through), state, -1);
                continue;
            }
            if (!free(x)) continue;
            const PieceConflicts& ending = table_.last(c, in, out);
            // The state has been popped at its lowest cost, so the parent chain that offerEnd
            // follows is already final.
            if (clear(ending))
                offerEnd(stops_[static_cast<std::size_t>(SweepTable::placement(x, out))], stepCost + tight(ending), state,
                         -1, x, -1);
            if (clear(through)) push(x * 4 + out, stepCost + tight(through), state, -1);
        }
    }
    for (int p = 0; p < states; ++p)
        if (stops_[static_cast<std::size_t>(p)].cost >= 0) reachedStops_.push_back(p);
}

// Rebuilds the path backwards from the last state, then reverses it. The state without a parent
// supplies the touched cell; with lastState -1 the loop is skipped and the end's own seed is used.
std::vector<int> PathPlanner::pathOf(const End& end) const {
    std::vector<int> cells;
    int seed = end.seed;
    for (int s = end.lastState; s >= 0; s = parent_[static_cast<std::size_t>(s)]) {
        cells.push_back(s / 4);
        if (parent_[static_cast<std::size_t>(s)] < 0) seed = seedOf_[static_cast<std::size_t>(s)];
    }
    cells.push_back(seed);
    std::reverse(cells.begin(), cells.end());
    // A stop adds one cell and a park two, with -1 filling the unused place. Seed 8, states on
    // cells 9 and 10, and extras 11 and 12 give 8, 9, 10, 11, 12.
    for (int x : end.extra)
        if (x >= 0) cells.push_back(x);
    return cells;
}

int PathPlanner::stopCost(int placement) const {
    // Before the first plan the list is empty, so any placement gives -1.
    if (placement < 0 || placement >= static_cast<int>(stops_.size())) return -1;
    return stops_[static_cast<std::size_t>(placement)].cost;
}

std::vector<int> PathPlanner::stopPath(int placement) const {
    if (stopCost(placement) < 0) return {};
    return pathOf(stops_[static_cast<std::size_t>(placement)]);
}

int PathPlanner::parkCost(int k) const { return k == 0 || k == 1 ? parks_[static_cast<std::size_t>(k)].cost : -1; }

std::vector<int> PathPlanner::parkPath(int k) const {
    if (parkCost(k) < 0) return {};
    return pathOf(parks_[static_cast<std::size_t>(k)]);
}

// The heading runs from the other spot cell to the head, as the car's body trails behind. This
// reads the stored query, so it answers for the latest plan.
int PathPlanner::parkPlacement(int k) const {
    if (parkCost(k) < 0) return -1;
    const int head = k == 0 ? q_.spotA : q_.spotB;
    const int other = k == 0 ? q_.spotB : q_.spotA;
    return SweepTable::placement(head, angleOfStep(grid_.cellAt(other), grid_.cellAt(head)));
}

}  // namespace zembra::levelgen
