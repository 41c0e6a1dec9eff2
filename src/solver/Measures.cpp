/*
 * Works out how hard a level is by playing it through the rules solver. One task runs the
 * minimum-move search, the careless player's chance and the winning orders, then walks the stored
 * solution to collect its stops. From the start and those stops it explores the positions that
 * parking leads to, and asks the path planner for each possible park twice, with and without the
 * other cars' boxes. The searches share one solver, remember positions they have settled and hand
 * control back as they report work. If the solver runs out or the careless search gives up, the
 * result is left not valid.
 */
#include "solver/Measures.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "solver/PathPlanner.h"
#include "solver/Puzzle.h"
#include "solver/RulesSolver.h"
#include "solver/SweepTable.h"
#include "solver/Sliced.h"

namespace zembra::levelgen {

namespace {

using State = RulesSolver::State;
// Searches past these sizes give up and the level counts as unmeasured, so a tangled candidate
// costs the generator a bounded time; the same level always needs the same effort.
constexpr long NODE_LIMIT = 400000;
// Limits the remembered positions of the careless search, not its visits.
constexpr std::size_t CARELESS_POSITIONS = 200000;
// Work reported for a path plan, in rules-search nodes.
constexpr long PLAN_WORK = 16;

// Packs 7 bits per car, car 0 highest, with 127 meaning parked. An 8 by 8 grid has 112 dominoes,
// so a domino number stays clear of 127. Two cars, one on domino 5 and one parked, give 5 * 128 +
// 127 = 767.
std::uint64_t stateKey(const State& s, int cars) {
    std::uint64_t key = 0;
    for (int i = 0; i < cars; ++i) key = (key << 7) | (s[static_cast<std::size_t>(i)] == RulesSolver::PARKED ? 0x7Fu : s[static_cast<std::size_t>(i)]);
    return key;
}

// Computes the chance by recursion: the value of a position is the average over the player's
// equally likely choices. Each move lowers the remaining budget by one, so the recursion ends.
class Careless {
public:
    explicit Careless(RulesSolver& rules) : rules_(rules), cars_(rules.puzzle().carCount()) {}

    // The chance when it needs no search: every car parked, out of reach, known, or past the
    // position count (then it gives up); none otherwise.
    std::optional<double> known(const State& s, int left) {
        // The order matters: a finished position counts as won even with no moves left. A move
        // parks at most one car, so more unparked cars than moves cannot be won.
        const int unparked = RulesSolver::unparkedCount(s, cars_);
        if (unparked == 0) return 1;
        if (unparked > left) return 0;
        if (auto it = memo_.find(keyOf(s, left)); it != memo_.end()) return it->second;
        // Past the limit, unknown positions return 0 so that the recursion unwinds quickly. The
        // final number is then no longer a chance, and callers must look at gaveUp before using
        // it.
        if (memo_.size() > CARELESS_POSITIONS) {
            gaveUp_ = true;
            return 0;
        }
        return std::nullopt;
    }

    // The position is taken by value so that the coroutine frame holds its own copy across
    // suspensions.
    Task<double> win(State s, int left) {
        if (const std::optional<double> p = known(s, left)) co_return *p;
        const int unparked = RulesSolver::unparkedCount(s, cars_);
        const std::uint64_t key = keyOf(s, left);
        // Reports work in batches of WORK_GRAIN positions instead of suspending at each one.
        if (++visits_ % RulesSolver::WORK_GRAIN == 0) co_await Work{RulesSolver::WORK_GRAIN};

        std::vector<int> parkers;
        for (int i = 0; i < cars_; ++i)
            if (rules_.canPark(s, i)) parkers.push_back(i);
        double p = 0;
        if (!parkers.empty()) {
            // Asking known first avoids starting a coroutine for a position that is already
            // settled.
            for (int i : parkers) {
                State next = s;
                next[static_cast<std::size_t>(i)] = RulesSolver::PARKED;
                if (const std::optional<double> q = known(next, left - 1)) {
                    p += *q;
                } else {
                    p += co_await win(next, left - 1);
                }
            }
            // Two cars that can park, with chances 1 and 0.5 afterwards, give 0.75.
            p /= static_cast<double>(parkers.size());
        } else if (left - 1 >= unparked) {
            // Nothing parks: a random car that can move steps to a random place.
            std::vector<std::pair<int, std::vector<int>>> movers;
            // A stop spends a move without parking a car, so this branch needs one move more than
            // there are unparked cars. Without that spare move p stays 0.
            for (int i = 0; i < cars_; ++i) {
                std::vector<int> stops;
                rules_.stopsOf(s, i, stops);
                if (!stops.empty()) movers.emplace_back(i, std::move(stops));
            }
            // Averages over a car's places first and over the cars second, so a car with many
            // places is not picked more often. One car with a single winning place and another
            // with four losing ones give 1/2, not 1/5.
            for (const auto& mover : movers) {
                const int i = mover.first;
                const std::vector<int>& stops = mover.second;
                double q = 0;
                for (int d : stops) {
                    State next = s;
                    next[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(d);
                    if (const std::optional<double> r = known(next, left - 1)) {
                        q += *r;
                    } else {
                        q += co_await win(next, left - 1);
                    }
                }
                p += q / static_cast<double>(stops.size());
            }
            if (!movers.empty()) p /= static_cast<double>(movers.size());
        }
        memo_[key] = p;
        co_return p;
    }

    bool gaveUp() const { return gaveUp_; }

private:
    // The budget is part of the key because the same position has a different chance with fewer
    // moves left. It takes 5 bits, so it must stay below 32, and 59 bits remain for at most 8
    // cars.
    std::uint64_t keyOf(const State& s, int left) const {
        return (stateKey(s, cars_) << 5) | static_cast<std::uint64_t>(left);
    }

    RulesSolver& rules_;
    int cars_;
    std::unordered_map<std::uint64_t, double> memo_;
    long visits_ = 0;
    bool gaveUp_ = false;
};

// The parking orders of every winning play from a position, as codes of 3 bits a car.
class Orders {
public:
    explicit Orders(RulesSolver& rules) : rules_(rules), cars_(rules.puzzle().carCount()) {}

    // Points into the memo, whose entries stay where they are as it grows.
    Task<const std::vector<std::uint32_t>*> from(State s, int left, int lastMover) {
        // The last mover belongs in the key because it limits which car may stop next. The budget
        // has 4 bits and must stay below 16; the mover has 3, which leaves 57 bits for at most 8
        // cars.
        const std::uint64_t key = (((stateKey(s, cars_) << 4) | static_cast<std::uint64_t>(left)) << 3) |
                                  static_cast<std::uint64_t>(lastMover);
        if (auto it = memo_.find(key); it != memo_.end()) co_return &it->second;
        if (++visits_ % RulesSolver::WORK_GRAIN == 0) co_await Work{RulesSolver::WORK_GRAIN};
        std::vector<std::uint32_t> out;
        const int unparked = RulesSolver::unparkedCount(s, cars_);
        if (unparked == 0) {
            out.push_back(0);
        } else {
            for (int i = 0; i < cars_; ++i) {
                if (!rules_.canPark(s, i)) continue;
                State next = s;
                next[static_cast<std::size_t>(i)] = RulesSolver::PARKED;
                // Checking that the position can still be won before descending keeps losing plays
                // out of the codes and prunes the search. A verdict other than Yes drops the
                // branch.
                if (co_await rules_.feasibleTask(next, left - 1, RulesSolver::NO_CAR) != RulesSolver::Verdict::Yes) continue;
                for (std::uint32_t c : *co_await from(next, left - 1, RulesSolver::NO_CAR))
                    out.push_back((c << 3) | static_cast<std::uint32_t>(i));
            }
            // A stop parks nobody, so the moves left after it must still cover the unparked cars.
            if (left - 1 >= unparked) {
                std::vector<int> stops;
                for (int i = 0; i < cars_; ++i) {
                    // One stop can already reach any domino of the free region, so moving the same
                    // car twice running would add nothing.
                    if (i == lastMover || s[static_cast<std::size_t>(i)] == RulesSolver::PARKED) continue;
                    rules_.stopsOf(s, i, stops);
                    for (int d : stops) {
                        State next = s;
                        next[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(d);
                        if (co_await rules_.feasibleTask(next, left - 1, i) != RulesSolver::Verdict::Yes) continue;
                        const std::vector<std::uint32_t>& sub = *co_await from(next, left - 1, i);
                        // A stop adds no digit, so plays that differ only in their stops end up
                        // with the same codes. The first car parked sits in the lowest 3 bits:
                        // parking car 1 then car 0 gives 1, and car 0 then car 1 gives 8.
                        out.insert(out.end(), sub.begin(), sub.end());
                    }
                }
            }
            // Different plays can share an order, so duplicates must go before the size can serve
            // as a count of orders.
            std::sort(out.begin(), out.end());
            out.erase(std::unique(out.begin(), out.end()), out.end());
        }
        std::vector<std::uint32_t>& kept = memo_[key];
        kept = std::move(out);
        co_return &kept;
    }

private:
    RulesSolver& rules_;
    int cars_;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> memo_;
    long visits_ = 0;
};

// Pairs the rules position with exact placements. The state gives only a domino or PARKED, while
// the sweep tests also need to know which cell is the head, and they need it for parked cars too.
struct Moment {
    State state;
    std::array<int, MAX_CARS> placement{};
};

// Fewest cells of a path that parks `car` at this moment; -1 when none. With `clear` only the
// paths whose drive keeps clear of every other car count.
int shortestPark(const Puzzle& pz, RulesSolver& rules, PathPlanner& planner, const Moment& m, int car, bool clear) {
    // The car must not be parked yet, because its state entry is used below as a domino number.
    const BitGrid& g = pz.grid();
    const Puzzle::CarEntry& entry = pz.car(car);
    PathPlanner::Query q;
    q.placement = m.placement[static_cast<std::size_t>(car)];
    // The car's own cells and its spot are left out of the passable cells; the planner is given
    // the spot separately and handles entering it itself.
    q.passable = g.all() & ~rules.blockedFor(m.state, car) & ~g.dominoMask(m.state[static_cast<std::size_t>(car)]) & ~entry.spot;
    q.spotA = entry.spotA;
    q.spotB = entry.spotB;
    // When clear is false the list of others stays empty, so only blocked cells restrict the path.
    if (clear)
        for (int j = 0; j < pz.carCount(); ++j)
            if (j != car) addPlacement(q.others, m.placement[static_cast<std::size_t>(j)]);
    planner.plan(q);
    int best = -1;
    // Tries both ways of standing on the spot. Cells are counted on the path itself because the
    // planner's cost also contains turns and close passes.
    for (int k = 0; k < 2; ++k) {
        if (planner.parkCost(k) < 0) continue;
        const int cells = static_cast<int>(planner.parkPath(k).size());
        if (best < 0 || cells < best) best = cells;
    }
    return best;
}

}  // namespace

std::string LevelMeasures::structure() const {
    // Three cars, one stop and two winning orders give "3/1/2".
    return std::to_string(cars) + "/" + std::to_string(stops) + "/" + std::to_string(winningOrders);
}

double LevelMeasures::carelessChance(const Level& level) { return runToEnd(carelessChanceTask(level)); }

Task<double> LevelMeasures::carelessChanceTask(const Level& level) {
    const std::optional<Puzzle> pz = Puzzle::fromLevel(level);
    if (!pz) co_return 0;
    RulesSolver rules(*pz, NODE_LIMIT);
    Careless careless(rules);
    const double p = co_await careless.win(rules.start(), level.bestMoves);
    // The flag is read after the search has finished, since p may contain zeros from positions
    // that were abandoned.
    co_return careless.gaveUp() ? -1 : p;
}

LevelMeasures LevelMeasures::of(const Level& level) { return runToEnd(ofTask(level)); }

Task<LevelMeasures> LevelMeasures::ofTask(const Level& level) {
    LevelMeasures m;
    const std::optional<Puzzle> pz = Puzzle::fromLevel(level);
    if (!pz) co_return m;
    RulesSolver rules(*pz, NODE_LIMIT);
    const int cars = pz->carCount();
    const BitGrid& g = pz->grid();
    m.cars = cars;
    m.bestMoves = level.bestMoves;
    m.stops = std::max(0, level.bestMoves - cars);
    m.minimumMoves = co_await rules.minimumMovesTask(level.bestMoves);
    const State start = rules.start();

    Careless careless(rules);
    m.carelessWin = co_await careless.win(start, level.bestMoves);
    // A chance of 0.25 gives 2 bits. A chance of zero takes the cap directly, because its
    // logarithm is infinite.
    m.bits = m.carelessWin > 0 ? std::min(BITS_CAP, -std::log2(m.carelessWin)) : BITS_CAP;
    // Averaging can leave a certain win a hair away from 1, so tiny, negative and minus-zero
    // results are set to plain 0.
    if (m.bits < 1e-12) m.bits = 0;
    Orders orders(rules);
    m.winningOrders = static_cast<int>((co_await orders.from(start, level.bestMoves, RulesSolver::NO_CAR))->size());

    // The stored solution by the rules: where each car stands after each move, and the first
    // stop aside.
    Moment now;
    now.state = start;
    for (int i = 0; i < cars; ++i) now.placement[static_cast<std::size_t>(i)] = SweepTable::placement(pz->car(i).head, pz->car(i).angle);
    std::vector<Moment> seeds{now};
    bool stoppedYet = false;
    for (std::size_t k = 0; k < level.solution.size(); ++k) {
        const Move& mv = level.solution[k];
        int car = 0;
        while (car < cars && pz->car(car).colour != mv.colour) ++car;
        // Stops the replay instead of skipping the move, since later positions depend on this one.
        if (car == cars || mv.path.size() < 2) break;
        const std::size_t ci = static_cast<std::size_t>(car);
        const Cell last = mv.path.back();
        const Cell before = mv.path[mv.path.size() - 2];
        const Mask ends = g.bitOf(last) | g.bitOf(before);
        // Comparing masks accepts the car whichever way round it stands on the spot.
        const bool parks = ends == pz->car(car).spot;
        if (!parks && !stoppedYet) {
            // A player at this point may step any car aside, not only the one the solution moves.
            stoppedYet = true;
            // Counts the moves left before this one: with a budget of 4 and k = 1 it is 3, so 2
            // remain after the step aside.
            const int left = level.bestMoves - static_cast<int>(k);
            std::vector<int> places;
            for (int mover = 0; mover < cars; ++mover) {
                rules.stopsOf(now.state, mover, places);
                m.detourPlaces += static_cast<int>(places.size());
                for (int d : places) {
                    State next = now.state;
                    next[static_cast<std::size_t>(mover)] = static_cast<std::uint8_t>(d);
                    m.detourWins += co_await rules.feasibleTask(next, left - 1, mover) == RulesSolver::Verdict::Yes;
                }
            }
        }
        const int domino = g.dominoOf(g.index(last), g.index(before));
        if (domino < 0) break;
        // State and placement have to change together, or the rules and the sweep tests would see
        // different boards.
        now.state[ci] = parks ? RulesSolver::PARKED : static_cast<std::uint8_t>(domino);
        now.placement[ci] = SweepTable::placement(g.index(last), angleOfStep(before, last));
        // Positions after a park need no seed of their own, as the search below parks cars from
        // the earlier seeds.
        if (!parks) seeds.push_back(now);
    }

    // Every moment reached by parking alone from the start and from each stop of the solution.
    const SweepTable& table = SweepTable::forGrid(pz->gridSize());
    PathPlanner planner(table);
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    std::vector<Moment> todo;
    // Placements are part of the identity because a car on the same domino can face either way and
    // drive differently. Each takes 8 bits, enough for the 256 combinations of cell and angle on
    // an 8 by 8 grid, with room for 8 cars.
    auto visit = [&](const Moment& x) {
        std::uint64_t where = 0;
        for (int i = 0; i < cars; ++i) where = (where << 8) | static_cast<std::uint64_t>(x.placement[static_cast<std::size_t>(i)]);
        if (seen.insert({stateKey(x.state, cars), where}).second) todo.push_back(x);
    };
    for (const Moment& s : seeds) visit(s);
    std::vector<bool> clipped(static_cast<std::size_t>(cars), false);
    while (!todo.empty()) {
        const Moment x = todo.back();
        todo.pop_back();
        for (int i = 0; i < cars; ++i) {
            if (!rules.canPark(x.state, i)) continue;
            ++m.moments;
            // Accounts for the two plans that follow.
            co_await Work{2 * PLAN_WORK};
            const int any = shortestPark(*pz, rules, planner, x, i, false);
            const int clear = shortestPark(*pz, rules, planner, x, i, true);
            // With a shortest path of 6 cells, a clear one of 8 still counts as clipped, while a
            // clear one of 6 does not.
            if (clear < 0 || clear > any) {
                ++m.clippedMoments;
                clipped[static_cast<std::size_t>(i)] = true;
            }
            Moment next = x;
            next.state[static_cast<std::size_t>(i)] = RulesSolver::PARKED;
            const Puzzle::CarEntry& e = pz->car(i);
            // The head is put on spotA whichever way the car would drive in, so that the two ways
            // do not split into separate moments.
            next.placement[static_cast<std::size_t>(i)] = SweepTable::placement(e.spotA, angleOfStep(g.cellAt(e.spotB), g.cellAt(e.spotA)));
            visit(next);
        }
    }
    // A car clipped at several moments is counted once.
    m.clippedCars = static_cast<int>(std::count(clipped.begin(), clipped.end(), true));
    m.valid = !rules.exhausted() && !careless.gaveUp();
    co_return m;
}

}  // namespace zembra::levelgen
