/*
 * Turns a level into a shortest list of moves whose drives keep clear of the other cars. The
 * constructor builds the puzzle and its rules search. solveTask settles the minimum first, because
 * searchSafe measures its remaining moves against minimum_, then replays what searchSafe found
 * before calling it solved. Two views of the position travel together through the recursion: the
 * rules state holds cells, while Placed also holds the way each car faces, which decides how it
 * can drive. plans_ and failedWithin_ are shared by the whole recursion and reset for each solve.
 */
#include "solver/Solver.h"

#include <algorithm>

#include "solver/PathPlanner.h"
#include "solver/Sliced.h"

namespace zembra::levelgen {

namespace {

// A path plan costs about as much as this many rules-search nodes.
constexpr long PLAN_WORK = 16;

}  // namespace

Solver::Solver(const Level& level, SolveOptions options) : options_(options) {
    // When the level makes no puzzle, rules_ stays null, so the task forms test puzzle_ before
    // they touch it.
    puzzle_ = Puzzle::fromLevel(level, &problem_);
    if (puzzle_) {
        rules_ = std::make_unique<RulesSolver>(*puzzle_, options_.nodeLimit);
        if (options_.stop) rules_->setStop(options_.stop);
    }
}

int Solver::minimumMoves() { return runToEnd(minimumMovesTask()); }

Task<int> Solver::minimumMovesTask() {
    if (!puzzle_) co_return -3;
    // The answer is kept even when it is -1 or -2, so a second call returns the same verdict
    // without searching again.
    if (!minimum_) minimum_ = co_await rules_->minimumMovesTask(puzzle_->carCount() + options_.maxStops);
    co_return *minimum_;
}

SolveResult Solver::solve(const Level& level, SolveOptions options) {
    Solver solver(level, options);
    return solver.solve();
}

SolveResult Solver::solve() { return runToEnd(solveTask()); }

Task<SolveResult> Solver::solveTask() {
    SolveResult result;
    if (!puzzle_) {
        result.message = problem_;
        co_return result;
    }
    const int m = co_await minimumMovesTask();
    if (m == -2) {
        result.status = SolveStatus::GaveUp;
        result.message = "the move search ran out of nodes";
        co_return result;
    }
    if (m == -1) {
        // -1 only says that nothing was found within the reach, such as 8 moves for 4 cars and 4
        // extra stops. A separate question decides whether the level can be solved at all, and
        // anything but a firm No counts as giving up.
        const RulesSolver::Verdict v = co_await rules_->solvableAtAllTask();
        result.status = v == RulesSolver::Verdict::No ? SolveStatus::Unsolvable : SolveStatus::GaveUp;
        result.message = v == RulesSolver::Verdict::No
                             ? "no sequence of moves parks every car"
                             : "needs more than " + std::to_string(puzzle_->carCount() + options_.maxStops) +
                                   " moves, or the search ran out of nodes";
        co_return result;
    }
    result.bestMoves = m;

    Placed placed;
    for (int i = 0; i < puzzle_->carCount(); ++i)
        placed.placement[static_cast<std::size_t>(i)] = SweepTable::placement(puzzle_->car(i).head, puzzle_->car(i).angle);
    RulesSolver::State state = rules_->start();
    std::vector<Move> moves;
    plans_ = 0;
    failedWithin_.clear();
    if (!co_await searchSafe(placed, state, 0, RulesSolver::NO_CAR, moves)) {
        // A search cut short proves nothing about the level, so only one that ended within both
        // limits may report Unsafe.
        const bool ranOut = plans_ > options_.planLimit || rules_->exhausted();
        result.status = ranOut ? SolveStatus::GaveUp : SolveStatus::Unsafe;
        result.message = ranOut ? "the solution search ran out of nodes"
                                : "every shortest solution drives too close to another car";
        co_return result;
    }
    // searchSafe adds each move as its recursion unwinds, so the last move comes first.
    std::reverse(moves.begin(), moves.end());
    // Audit the finished drives with the full sweep, independent of the table lookups.
    const SweepTable& table = SweepTable::forGrid(puzzle_->gridSize());
    const BitGrid& g = puzzle_->grid();
    Placed replay;
    for (int i = 0; i < puzzle_->carCount(); ++i)
        replay.placement[static_cast<std::size_t>(i)] = SweepTable::placement(puzzle_->car(i).head, puzzle_->car(i).angle);
    for (const Move& mv : moves) {
        // A move names its car by colour alone. If no car matches, the index ends at carCount,
        // which the test below catches before it is used to read a placement.
        int car = 0;
        while (car < puzzle_->carCount() && puzzle_->car(car).colour != mv.colour) ++car;
        std::vector<int> others;
        for (int j = 0; j < puzzle_->carCount(); ++j)
            if (j != car) others.push_back(replay.placement[static_cast<std::size_t>(j)]);
        if (car == puzzle_->carCount() || mv.path.size() < 2 ||
            table.pathTouches(replay.placement[static_cast<std::size_t>(car)], mv.path, others)) {
            result.status = SolveStatus::Unsafe;
            result.message = "a planned drive failed the full sweep";
            co_return result;
        }
        // The next drive starts from where this one ended, and the heading there comes from the
        // path's last step. The length test above guarantees the two cells this needs.
        const Cell last = mv.path.back();
        const Cell before = mv.path[mv.path.size() - 2];
        replay.placement[static_cast<std::size_t>(car)] = SweepTable::placement(g.index(last), angleOfStep(before, last));
    }
    result.status = SolveStatus::Solved;
    result.moves = std::move(moves);
    co_return result;
}

// Packs nine bits a car, placement then parked flag, and three bits for the last mover: placement
// 13 on a parked car gives 13 * 2 + 1 = 27. Keys stay distinct while placements are below 256,
// lastMover is below 8 and the total fits 64 bits; six cars take 57.
std::uint64_t Solver::placedKey(const Placed& placed, int lastMover) const {
    std::uint64_t key = 0;
    for (int i = 0; i < puzzle_->carCount(); ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        key = (key << 9) | (static_cast<std::uint64_t>(placed.placement[k]) << 1) | (placed.parked[k] ? 1u : 0u);
    }
    return (key << 3) | static_cast<std::uint64_t>(lastMover);
}

// Depth-first over the optimal solutions; `out` collects the moves in reverse on success.
Task<bool> Solver::searchSafe(Placed& placed, RulesSolver::State& state, int used, int lastMover, std::vector<Move>& out) {
    const int cars = puzzle_->carCount();
    if (RulesSolver::unparkedCount(state, cars) == 0) co_return true;
    const int budget = *minimum_ - used;  // moves left, this one included
    const std::uint64_t key = placedKey(placed, lastMover);
    // A position that failed with more moves left also fails with fewer. With a minimum of 5 and 2
    // used, the budget is 3: a recorded 3 ends the branch here, a recorded 2 does not.
    if (auto it = failedWithin_.find(key); it != failedWithin_.end() && it->second >= budget) co_return false;

    const SweepTable& table = SweepTable::forGrid(puzzle_->gridSize());
    const BitGrid& g = puzzle_->grid();
    struct Option {
        int car;
        bool parks;
        int cost;
        int endPlacement;
        std::uint8_t domino;
        std::vector<int> path;
    };
    std::vector<Option> options;
    std::vector<int> stops;
    PathPlanner planner(table);
    for (int i = 0; i < cars; ++i) {
        const std::size_t ci = static_cast<std::size_t>(i);
        // A car that has just stopped may not move again at once, and a parked car stays where it
        // is.
        if (i == lastMover || placed.parked[ci]) continue;
        bool parkOk = rules_->canPark(state, i);
        if (parkOk) {
            RulesSolver::State next = state;
            next[ci] = RulesSolver::PARKED;
            // Parking is worth planning only if the remaining cars can still finish in the moves
            // left after it.
            parkOk = co_await rules_->feasibleTask(next, budget - 1, RulesSolver::NO_CAR) == RulesSolver::Verdict::Yes;
        }
        std::vector<int> usefulStops;
        // A stop uses a move without lowering the number of unparked cars, and each of those still
        // needs one. With 3 unparked and a budget of 3, a stop would leave 2 moves for 3 cars, so
        // none is looked for.
        if (budget - 1 >= RulesSolver::unparkedCount(state, cars)) {
            rules_->stopsOf(state, i, stops);
            for (int d : stops) {
                RulesSolver::State next = state;
                next[ci] = static_cast<std::uint8_t>(d);
                if (co_await rules_->feasibleTask(next, budget - 1, i) == RulesSolver::Verdict::Yes) usefulStops.push_back(d);
            }
        }
        if (!parkOk && usefulStops.empty()) continue;
        // plans_ is left above the limit, which is how the callers up the recursion and solveTask
        // tell this false from a real dead end.
        if (++plans_ > options_.planLimit) co_return false;
        co_await Work{PLAN_WORK};

        const Puzzle::CarEntry& entry = puzzle_->car(i);
        const Mask own = g.dominoMask(state[ci]);
        PathPlanner::Query q;
        q.placement = placed.placement[ci];
        // The car's own spot is kept out of the passable cells and handed over separately, only
        // when parking is allowed. One plan then answers for both parking ends and every useful
        // stop.
        q.passable = g.all() & ~rules_->blockedFor(state, i) & ~own & ~entry.spot;
        if (parkOk) {
            q.spotA = entry.spotA;
            q.spotB = entry.spotB;
        }
        for (int j = 0; j < cars; ++j)
            if (j != i) addPlacement(q.others, placed.placement[static_cast<std::size_t>(j)]);
        planner.plan(q);
        if (parkOk)
            for (int k = 0; k < 2; ++k)
                if (planner.parkCost(k) >= 0)
                    options.push_back({i, true, planner.parkCost(k), planner.parkPlacement(k), RulesSolver::PARKED,
                                       planner.parkPath(k)});
        for (int d : usefulStops) {
            const auto [a, b] = g.dominoCells(d);
            // The same two cells can be taken facing either way. Each is a different placement
            // with its own path and its own effect on later drives, so both are offered.
            for (const auto& [head, tail] : {std::pair{a, b}, std::pair{b, a}}) {
                const int p = SweepTable::placement(head, angleOfStep(g.cellAt(tail), g.cellAt(head)));
                if (planner.stopCost(p) >= 0)
                    options.push_back({i, false, planner.stopCost(p), p, static_cast<std::uint8_t>(d), planner.stopPath(p)});
            }
        }
    }
    // Parking is tried before stopping, and cheaper paths before dearer ones. The stable sort
    // leaves ties in the order they were found, so the same level gives the same solution.
    std::stable_sort(options.begin(), options.end(), [](const Option& x, const Option& y) {
        if (x.parks != y.parks) return x.parks;
        return x.cost < y.cost;
    });

    for (const Option& o : options) {
        const std::size_t ci = static_cast<std::size_t>(o.car);
        const int oldPlacement = placed.placement[ci];
        const std::uint8_t oldDomino = state[ci];
        // The position is changed in place and put back after the call whether it succeeded or
        // not. Restoring parked to false is right because parked cars never become options.
        placed.placement[ci] = o.endPlacement;
        placed.parked[ci] = o.parks;
        state[ci] = o.domino;
        const bool ok = co_await searchSafe(placed, state, used + 1, o.parks ? RulesSolver::NO_CAR : o.car, out);
        placed.placement[ci] = oldPlacement;
        placed.parked[ci] = false;
        state[ci] = oldDomino;
        if (ok) {
            Move move;
            move.colour = puzzle_->car(o.car).colour;
            for (int c : o.path) move.path.push_back(g.cellAt(c));
            out.push_back(std::move(move));
            co_return true;
        }
        // A failure caused by a limit says nothing about this position, so it leaves before the
        // record below is written.
        if (plans_ > options_.planLimit || rules_->exhausted()) co_return false;
    }
    // A new entry starts at 0, and the largest failed budget is the one worth keeping since it
    // covers the smaller ones.
    int& f = failedWithin_[key];
    f = std::max(f, budget);
    co_return false;
}

}  // namespace zembra::levelgen
