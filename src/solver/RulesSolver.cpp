/*
 * Answers whether, and in how few moves, every car can be parked. canPark and stopsOf generate the
 * moves of a position by flooding free cells; search tries them depth first within a budget, and
 * minimumMovesTask raises that budget one at a time. The bounds in lowerBound_ and the count in
 * nodes_ carry over between calls, so later rounds reuse earlier proofs but also share one node
 * limit. solvableAtAllTask instead sweeps positions breadth first with its own seen set. The
 * scratch lists are shared too, so only one search per solver may be under way.
 */
#include "solver/RulesSolver.h"
#include "solver/Sliced.h"

#include <unordered_set>

namespace zembra::levelgen {

RulesSolver::RulesSolver(const Puzzle& puzzle, long nodeLimit) : puzzle_(puzzle), nodeLimit_(nodeLimit) {
    lowerBound_.reserve(4096);
}

// Slots past the last car stay PARKED. The puzzle is held by reference and must outlive the
// solver.
RulesSolver::State RulesSolver::start() const {
    State s;
    s.fill(PARKED);
    for (int i = 0; i < puzzle_.carCount(); ++i)
        s[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(puzzle_.car(i).startDomino);
    return s;
}

int RulesSolver::unparkedCount(const State& s, int carCount) {
    int n = 0;
    for (int i = 0; i < carCount; ++i) n += s[static_cast<std::size_t>(i)] != PARKED;
    return n;
}

// A parked car blocks its spot, a standing one its domino. The moving car's own cells and spot are
// left out, for the callers to treat separately.
Mask RulesSolver::blockedFor(const State& s, int car) const {
    const BitGrid& g = puzzle_.grid();
    Mask blocked = puzzle_.obstacles();
    for (int j = 0; j < puzzle_.carCount(); ++j) {
        if (j == car) continue;
        const std::uint8_t d = s[static_cast<std::size_t>(j)];
        blocked |= d == PARKED ? puzzle_.car(j).spot : g.dominoMask(d);
    }
    return blocked;
}

bool RulesSolver::canPark(const State& s, int car) const {
    const std::uint8_t d = s[static_cast<std::size_t>(car)];
    if (d == PARKED) return false;
    const BitGrid& g = puzzle_.grid();
    const Mask blocked = blockedFor(s, car);
    const Mask spot = puzzle_.car(car).spot;
    if (spot & blocked) return false;
    const Mask own = g.dominoMask(d);
    const Mask passable = g.all() & ~blocked & ~own & ~spot;
    // Adding the car's own cells back lets it park when it already touches the spot with no free
    // cell between. Touching one spot cell is enough, since both were found free above.
    const Mask reach = g.flood(own, passable) | own;
    return (g.neighbours(reach) & spot) != 0;
}

void RulesSolver::stopsOf(const State& s, int car, std::vector<int>& out) const {
    out.clear();
    const std::uint8_t d = s[static_cast<std::size_t>(car)];
    if (d == PARKED) return;
    const BitGrid& g = puzzle_.grid();
    const Mask own = g.dominoMask(d);
    const Mask passable = g.all() & ~blockedFor(s, car) & ~own & ~puzzle_.car(car).spot;
    const Mask region = g.flood(own, passable);
    if (!region) return;
    const Mask allowed = region | own;
    for (int k = 0; k < g.dominoCount(); ++k) {
        const Mask m = g.dominoMask(k);
        // Both cells must be reached or the car's own, and at least one must be new. A car on
        // cells A and B with C free beyond B may stop on BC, while AB, where it stands, is left
        // out.
        if ((m & ~allowed) == 0 && (m & region) != 0) out.push_back(k);
    }
}

// Six cars at 7 bits plus 3 for lastMover use 45 bits. Domino numbers must stay below 127, which
// stands for PARKED here, and NO_CAR, 6, still fits the low 3 bits.
std::uint64_t RulesSolver::keyOf(const State& s, int lastMover) const {
    std::uint64_t key = 0;
    for (int i = 0; i < puzzle_.carCount(); ++i)
        key = (key << 7) | (s[static_cast<std::size_t>(i)] == PARKED ? 0x7Fu : s[static_cast<std::size_t>(i)]);
    return (key << 3) | static_cast<std::uint64_t>(lastMover);
}

RulesSolver::Verdict RulesSolver::feasible(const State& s, int budget, int lastMover) {
    return runToEnd(feasibleTask(s, budget, lastMover));
}

// The state is taken by value so that the coroutine keeps its own copy while suspended.
Task<RulesSolver::Verdict> RulesSolver::feasibleTask(State s, int budget, int lastMover) {
    if (exhausted()) co_return Verdict::Unknown;
    const bool found = co_await search(s, budget, lastMover);
    if (found) co_return Verdict::Yes;
    // A false from search proves nothing if the limit or a stop cut it short.
    co_return exhausted() ? Verdict::Unknown : Verdict::No;
}

int RulesSolver::settled(const State& s, int budget, int lastMover) const {
    const int left = unparkedCount(s, puzzle_.carCount());
    if (left == 0) return 1;
    // One move parks at most one car.
    if (left > budget) return 0;
    if (auto it = lowerBound_.find(keyOf(s, lastMover)); it != lowerBound_.end() && it->second > budget) return 0;
    return -1;
}

Task<bool> RulesSolver::search(State s, int budget, int lastMover) {
    if (const int known = settled(s, budget, lastMover); known >= 0) co_return known == 1;
    const int cars = puzzle_.carCount();
    const int left = unparkedCount(s, cars);
    const std::uint64_t key = keyOf(s, lastMover);
    // Giving up here, or after a child below, must skip the table write at the end: an unfinished
    // search proves no bound.
    if (++nodes_ > nodeLimit_ || askStop()) co_return false;
    if (nodes_ % WORK_GRAIN == 0) co_await Work{WORK_GRAIN};

    // Parking moves come first. They pass on NO_CAR, so any car still standing may move next.
    for (int i = 0; i < cars; ++i) {
        if (!canPark(s, i)) continue;
        State next = s;
        next[static_cast<std::size_t>(i)] = PARKED;
        // Most children are answered by the bounds alone, without a search of their own.
        int known = settled(next, budget - 1, NO_CAR);
        if (known < 0) known = co_await search(next, budget - 1, NO_CAR) ? 1 : 0;
        if (known == 1) co_return true;
        if (exhausted()) co_return false;
    }
    // A stop parks nobody, so it needs a spare move: with 3 cars left, budget 3 allows only
    // parking, while budget 4 allows one stop.
    if (budget > left) {
        // One scratch list per depth: the recursion below reuses the shallower ones.
        const std::size_t depth = static_cast<std::size_t>(budget);
        // Each nested call has a smaller budget and so a lower index, which leaves this list
        // intact while a child runs.
        if (stopScratch_.size() <= depth) stopScratch_.resize(depth + 1);
        for (int i = 0; i < cars; ++i) {
            if (i == lastMover || s[static_cast<std::size_t>(i)] == PARKED) continue;
            stopsOf(s, i, stopScratch_[depth]);
            for (std::size_t k = 0; k < stopScratch_[depth].size(); ++k) {
                State next = s;
                next[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(stopScratch_[depth][k]);
                int known = settled(next, budget - 1, i);
                if (known < 0) known = co_await search(next, budget - 1, i) ? 1 : 0;
                if (known == 1) co_return true;
                if (exhausted()) co_return false;
            }
        }
    }
    // Every move failed, so at least budget + 1 are needed. A failure at 4 stores 5, which settles
    // later queries at 4 but not at 5. The value must fit in 8 bits.
    std::uint8_t& lb = lowerBound_[key];
    if (lb < budget + 1) lb = static_cast<std::uint8_t>(budget + 1);
    co_return false;
}

bool RulesSolver::askStop() {
    // Asks at nodes 1, 1025, 2049 and so on; once true, the answer sticks.
    if (!stopped_ && stop_ && (nodes_ & 1023) == 1) stopped_ = stop_();
    return stopped_;
}

int RulesSolver::minimumMoves(int maxMoves) { return runToEnd(minimumMovesTask(maxMoves)); }

Task<int> RulesSolver::minimumMovesTask(int maxMoves) {
    const State s = start();
    // Each standing car needs a move of its own, so no smaller budget can work. As budgets rise by
    // one, the first Yes is the minimum.
    for (int budget = unparkedCount(s, puzzle_.carCount()); budget <= maxMoves; ++budget) {
        switch (co_await feasibleTask(s, budget, NO_CAR)) {
            case Verdict::Yes: co_return budget;
            case Verdict::Unknown: co_return -2;
            case Verdict::No: break;
        }
    }
    co_return -1;
}

int RulesSolver::walledInCar() const {
    const BitGrid& g = puzzle_.grid();
    for (int i = 0; i < puzzle_.carCount(); ++i) {
        const Puzzle::CarEntry& c = puzzle_.car(i);
        const Mask own = g.dominoMask(c.startDomino);
        // Other cars are ignored, so a spot out of reach here stays so wherever they move.
        const Mask passable = g.all() & ~puzzle_.obstacles() & ~own & ~c.spot;
        if ((g.neighbours(g.flood(own, passable) | own) & c.spot) == 0) return i;
    }
    return -1;
}

RulesSolver::Verdict RulesSolver::solvableAtAll() { return runToEnd(solvableAtAllTask()); }

Task<RulesSolver::Verdict> RulesSolver::solvableAtAllTask() {
    const int cars = puzzle_.carCount();
    if (walledInCar() >= 0) co_return Verdict::No;
    std::unordered_set<std::uint64_t> seen;
    std::vector<State> frontier{start()};
    // Who moved last does not matter to this sweep, so the key's lastMover is fixed at 0.
    seen.insert(keyOf(frontier[0], 0));
    std::vector<int> stops;
    long visited = 0;
    while (!frontier.empty()) {
        std::vector<State> next;
        for (const State& s : frontier) {
            if (unparkedCount(s, cars) == 0) co_return Verdict::Yes;
            // Positions are counted apart from nodes_, though against the same limit.
            if (++visited > nodeLimit_ || ((visited & 1023) == 0 && stop_ && (stopped_ = stop_()))) co_return Verdict::Unknown;
            if (visited % WORK_GRAIN == 0) co_await Work{WORK_GRAIN};
            for (int i = 0; i < cars; ++i) {
                if (s[static_cast<std::size_t>(i)] == PARKED) continue;
                auto visit = [&](std::uint8_t value) {
                    State t = s;
                    t[static_cast<std::size_t>(i)] = value;
                    // Marking a position when it is queued keeps it from entering twice. It goes
                    // into next, because growing frontier would invalidate s.
                    if (seen.insert(keyOf(t, 0)).second) next.push_back(t);
                };
                if (canPark(s, i)) visit(PARKED);
                stopsOf(s, i, stops);
                for (int d : stops) visit(static_cast<std::uint8_t>(d));
            }
        }
        frontier.swap(next);
    }
    // No new position is left and none had every car parked, so this No is a proof.
    co_return Verdict::No;
}

}  // namespace zembra::levelgen
