// The minimum number of moves that parks every car, by the rules of path drawing alone: a path
// starts on one of the car's two cells, runs through free cells (no obstacle, no other car,
// standing or parked, and not its own spot until it parks), and either snaps into both spot
// cells or stops anywhere on the way, leaving the car on its last two cells.
//
// A car's position is kept as an unordered domino: whichever way it faces, the same cells are
// free and it can start from either of them, so the facing never changes what is possible.
// From a position the reachable stops are exactly the dominoes inside the flood of free cells
// around the car, and a car never needs to move twice in a row (one path reaches anything two
// would), which keeps the branching down. The search is iterative deepening on "cars still to
// park" with a table of proven lower bounds; it stops at a node budget and says so rather than
// guess. Each search is also a Task that a Stepper can run in slices (the ...Task forms); the
// plain forms run it to the end.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "solver/Puzzle.h"
#include "solver/Task.h"

namespace zembra::levelgen {

class RulesSolver {
public:
    static constexpr std::uint8_t PARKED = 0xFF;
    static constexpr int NO_CAR = MAX_CARS;
    using State = std::array<std::uint8_t, MAX_CARS>;  // domino per car, or PARKED

    enum class Verdict { Yes, No, Unknown };

    RulesSolver(const Puzzle& puzzle, long nodeLimit);

    State start() const;
    const Puzzle& puzzle() const { return puzzle_; }

    // Cells no path of `car` may enter: obstacles, the other cars, and the cars already parked.
    Mask blockedFor(const State& s, int car) const;
    bool canPark(const State& s, int car) const;
    // The dominoes `car` can stop on in one move without parking.
    void stopsOf(const State& s, int car, std::vector<int>& out) const;

    // Can every car park within `budget` more moves? lastMover is the car that just stopped
    // off its spot (NO_CAR for none): it is not moved again straight away.
    Verdict feasible(const State& s, int budget, int lastMover);
    Task<Verdict> feasibleTask(State s, int budget, int lastMover);
    // The fewest moves, searched up to maxMoves; -1 when there is none that short, and -2 when
    // the node budget ran out first.
    int minimumMoves(int maxMoves);
    Task<int> minimumMovesTask(int maxMoves);
    // The first car whose spot is walled in by obstacles alone, so that it can never park
    // whatever the others do; -1 when there is none.
    int walledInCar() const;
    // Whether any number of moves parks every car: a plain sweep of all reachable positions.
    Verdict solvableAtAll();
    Task<Verdict> solvableAtAllTask();

    // Nodes between reports of work to the Stepper.
    static constexpr long WORK_GRAIN = 64;

    // Asked now and then during a search; true ends it as if the node budget had run out (a
    // deadline, or the player leaving).
    void setStop(std::function<bool()> stop) { stop_ = std::move(stop); }

    long nodes() const { return nodes_; }
    bool exhausted() const { return nodes_ > nodeLimit_ || stopped_; }
    bool stopped() const { return stopped_; }
    static int unparkedCount(const State& s, int carCount);

private:
    Task<bool> search(State s, int budget, int lastMover);
    // What search() answers before it looks at a single move: 1 parked already, 0 out of reach
    // by the count or the table of bounds, -1 when only a search can tell.
    int settled(const State& s, int budget, int lastMover) const;
    std::uint64_t keyOf(const State& s, int lastMover) const;

    const Puzzle& puzzle_;
    long nodeLimit_;
    long nodes_ = 0;
    std::function<bool()> stop_;
    bool stopped_ = false;
    bool askStop();
    std::unordered_map<std::uint64_t, std::uint8_t> lowerBound_;
    std::vector<std::vector<int>> stopScratch_;
};

}  // namespace zembra::levelgen
