/*
 * Finds levels by drawing random placements and refusing those that miss their plan. In
 * generateAll, worker threads fill one pool per plan through pool, drawCandidate and evaluate;
 * after they join, the calling thread picks one level per plan in order, because each choice
 * depends on the levels kept before it. One Prng runs through the draws, decorations and timings
 * of a round, so adding, removing or reordering a random call changes every later draw of that
 * stream. A plan that yields nothing is loosened and drawn again.
 */
#include "solver/Generator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <thread>

#include "solver/CanonicalForm.h"
#include "solver/SolutionTiming.h"
#include "solver/Solver.h"
#include "solver/Sliced.h"

namespace zembra::levelgen {

namespace {

constexpr int PLACEMENT_TRIES = 40;
// Spent anew on each loosening step, so one build of a pool may take up to five times this many
// draws.
constexpr long ATTEMPTS_PER_PLAN = 60000;
// Obstacle types by weight: parked cars, trucks and single blocks (index = type).
const std::vector<int> OBSTACLE_WEIGHTS = {0, 40, 30, 30};

// The operator does no bounds check, so callers test isInside first and rely on && to stop there.
struct Occupancy {
    int n;
    std::vector<int> at;  // 0 free, 1 obstacle, 2 spot, 3 car, 4 car on a spot
    explicit Occupancy(int size) : n(size), at(static_cast<std::size_t>(size * size), 0) {}
    int& operator[](Cell c) { return at[static_cast<std::size_t>(c.row * n + c.col)]; }
};

// Braces evaluate left to right, so the column is drawn before the row with every compiler.
// Function arguments would not promise that order, and a seed could then give different levels.
Cell randomCell(int n, Prng& rng) {
    return {static_cast<int>(rng.below(static_cast<std::uint32_t>(n))), static_cast<int>(rng.below(static_cast<std::uint32_t>(n)))};
}

// Decorations go where no piece stands and no solution path runs, so they never look driven over.
void addDecorations(Level& level, int count, Prng& rng) {
    const int n = level.gridSize;
    std::vector<bool> used(static_cast<std::size_t>(n * n), false);
    auto mark = [&](Cell c) {
        if (isInside(n, c)) used[static_cast<std::size_t>(c.row * n + c.col)] = true;
    };
    for (const Obstacle& o : level.obstacles) {
        mark(o.head);
        for (const Cell& c : obstacleCells(o)) mark(c);
    }
    for (const Piece& p : level.cars)
        for (const Cell& c : pieceCells(p)) mark(c);
    for (const Piece& p : level.targets)
        for (const Cell& c : pieceCells(p)) mark(c);
    for (const Move& m : level.solution)
        for (const Cell& c : m.path) mark(c);
    std::vector<Cell> open;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            if (!used[static_cast<std::size_t>(r * n + c)]) open.push_back({c, r});
    rng.shuffle(open);
    // With fewer open cells than asked for, fewer decorations are placed and the level is still
    // kept.
    for (int k = 0; k < count && k < static_cast<int>(open.size()); ++k)
        level.obstacles.push_back({open[static_cast<std::size_t>(k)], static_cast<int>(rng.below(4)), OBSTACLE_DECORATION});
}

// A rest stays a rest; other windows grow on both sides but never reach 0 bits.
void widenBits(LevelPlan& p, double by) {
    if (p.bitsMax == 0) return;
    // The lower end stops at 0.4, or stays where it is if it already lies below that. From 1.0,
    // widening by 0.4 gives 0.6, and widening by a further 0.6 gives 0.4 rather than 0.
    p.bitsMin = std::max(std::min(p.bitsMin, 0.4), p.bitsMin - by);
    p.bitsMax += by;
}

// The tolerance matters most for a rest, whose window is the single value 0.
bool bitsFit(const LevelPlan& plan, double bits) { return bits >= plan.bitsMin - 1e-9 && bits <= plan.bitsMax + 1e-9; }

// Each step gives up a little more of the plan, the idea it teaches and its stops last.
LevelPlan relaxed(LevelPlan p, int step) {
    // Steps build on one another: after the first three, the upper end of a window that is not a
    // rest has risen by 0.4 + 0.6 + 1.0 = 2.0 bits. The grid, the car count, the careless-win and
    // detour limits and the clipped range are not loosened by any step.
    switch (step) {
        case 1:
            p.minMeanPath -= 1;
            p.maxMeanPath += 1;
            p.maxClosePasses += 1;
            widenBits(p, 0.4);
            break;
        case 2:
            p.obstaclesMin = std::max(0, p.obstaclesMin - 1);
            p.obstaclesMax += 1;
            p.minMeanPath -= 1;
            widenBits(p, 0.6);
            break;
        case 3:
            p.needInteraction = false;
            p.orderTrap = p.bitsMax == 0 ? Need::Never : Need::Any;
            p.blockedMin = 0;
            p.blockedMax = 6;
            p.steerMin = 0;
            p.singleOrder = false;
            widenBits(p, 1.0);
            break;
        default:
            p.stops = std::max(0, p.stops - 1);
            break;
    }
    return p;
}

}  // namespace

LevelPlan Generator::relax(const LevelPlan& plan, int step) { return relaxed(plan, step); }

Level Generator::drawCandidate(const LevelPlan& plan, Prng& rng) {
    Level level;
    level.gridSize = std::clamp(plan.gridSize, MIN_GRID, MAX_GRID);
    const int n = level.gridSize;
    Occupancy occ(n);

    const int obstacles = rng.range(plan.obstaclesMin, plan.obstaclesMax);
    for (int k = 0; k < obstacles; ++k) {
        // A piece that finds no room in its tries is left out without a signal; evaluateTask
        // refuses the level later if its counts no longer suit the plan.
        for (int t = 0; t < PLACEMENT_TRIES; ++t) {
            const int type = static_cast<int>(rng.weighted(OBSTACLE_WEIGHTS));
            Obstacle o{randomCell(n, rng), static_cast<int>(rng.below(4)), type};
            const std::vector<Cell> cells = obstacleCells(o);
            if (!std::all_of(cells.begin(), cells.end(), [&](Cell c) { return isInside(n, c) && occ[c] == 0; })) continue;
            for (const Cell& c : cells) occ[c] = 1;
            level.obstacles.push_back(o);
            break;
        }
    }

    std::vector<int> colours{0, 1, 2, 3, 4, 5};
    rng.shuffle(colours);
    // Shuffling before the cut makes the choice of colours random as well as their order.
    colours.resize(static_cast<std::size_t>(std::clamp(plan.cars, 0, COLOUR_COUNT)));
    for (int colour : colours) {
        for (int t = 0; t < PLACEMENT_TRIES; ++t) {
            Piece spot{colour, randomCell(n, rng), static_cast<int>(rng.below(4))};
            const std::vector<Cell> cells = pieceCells(spot);
            if (!std::all_of(cells.begin(), cells.end(), [&](Cell c) { return isInside(n, c) && occ[c] == 0; })) continue;
            for (const Cell& c : cells) occ[c] = 2;
            level.targets.push_back(spot);
            break;
        }
    }
    // Cars come after all the spots and only for spots that were placed. A car may stand on
    // another colour's spot, which is how one car comes to block another's parking, but it may not
    // overlap any cell of its own.
    for (const Piece& spot : level.targets) {
        const std::vector<Cell> own = pieceCells(spot);
        for (int t = 0; t < PLACEMENT_TRIES; ++t) {
            Piece car{spot.colour, randomCell(n, rng), static_cast<int>(rng.below(4))};
            const std::vector<Cell> cells = pieceCells(car);
            const bool fits = std::all_of(cells.begin(), cells.end(), [&](Cell c) {
                return isInside(n, c) && (occ[c] == 0 || occ[c] == 2) && std::find(own.begin(), own.end(), c) == own.end();
            });
            if (!fits) continue;
            // A covered spot becomes 4 rather than 3, and the test above accepts only 0 and 2, so
            // no second car can take the cell.
            for (const Cell& c : cells) occ[c] = occ[c] == 2 ? 4 : 3;
            level.cars.push_back(car);
            break;
        }
    }
    return level;
}

std::optional<GeneratedLevel> Generator::evaluate(Level level, const LevelPlan& plan, Prng& rng) {
    return runToEnd(evaluateTask(std::move(level), plan, rng));
}

// The level is taken by value, so the coroutine owns it across suspensions. The plan and the
// generator are references and must outlive the task.
Task<std::optional<GeneratedLevel>> Generator::evaluateTask(Level level, const LevelPlan& plan, Prng& rng) {
    const int blocking = static_cast<int>(std::count_if(level.obstacles.begin(), level.obstacles.end(),
                                                        [](const Obstacle& o) { return obstacleLength(o.type) > 0; }));
    if (static_cast<int>(level.cars.size()) != plan.cars || level.targets.size() != level.cars.size() ||
        blocking < plan.obstaclesMin || blocking > plan.obstaclesMax)
        co_return std::nullopt;

    SolveOptions options;
    options.maxStops = plan.stops;
    options.nodeLimit = 200000;
    options.planLimit = 4000;
    Solver solver(level, options);
    if (!solver.isValid()) co_return std::nullopt;
    // Each car needs one move and each planned stop adds one, so three cars with one stop must
    // have a minimum of exactly 4. A level solvable in 3 is refused as well as one that needs 5.
    if (co_await solver.minimumMovesTask() != plan.cars + plan.stops) co_return std::nullopt;

    level.bestMoves = plan.cars + plan.stops;
    // There is no solution yet, so only figures of the starting position are tested here. Path
    // lengths and close passes wait for the second measure below.
    LevelFeatures early = LevelFeatures::measure(level, solver.rules());
    if (early.blockedAtStart < plan.blockedMin || early.blockedAtStart > plan.blockedMax) co_return std::nullopt;
    if ((plan.orderTrap == Need::Always && !early.orderTrap) || (plan.orderTrap == Need::Never && early.orderTrap))
        co_return std::nullopt;
    if (early.steerExtra < plan.steerMin) co_return std::nullopt;
    if (plan.needInteraction && early.blockedAtStart == 0 && !early.orderTrap && plan.stops == 0) co_return std::nullopt;

    // The careless player first: it needs no solution and refuses most candidates.
    const double careless = co_await LevelMeasures::carelessChanceTask(level);
    if (careless < 0 || careless > plan.maxCarelessWin + 1e-12) co_return std::nullopt;
    // A chance of 0.25 is 2 bits. A chance of 0 would make the logarithm infinite, so it counts as
    // the cap.
    if (!bitsFit(plan, careless > 0 ? std::min(LevelMeasures::BITS_CAP, -std::log2(careless)) : LevelMeasures::BITS_CAP))
        co_return std::nullopt;

    SolveResult solved = co_await solver.solveTask();
    if (solved.status != SolveStatus::Solved) co_return std::nullopt;
    level.solution = std::move(solved.moves);
    GeneratedLevel out;
    out.features = LevelFeatures::measure(level, solver.rules());
    if (out.features.meanPathPoints < plan.minMeanPath || out.features.meanPathPoints > plan.maxMeanPath ||
        out.features.closePasses > plan.maxClosePasses)
        co_return std::nullopt;
    out.measures = co_await LevelMeasures::ofTask(level);
    const LevelMeasures& m = out.measures;
    // The minimum is compared again because LevelMeasures reports its own count, and the two must
    // agree.
    if (!m.valid || m.minimumMoves != level.bestMoves || !bitsFit(plan, m.bits) || (plan.singleOrder && !m.singleOrder()) ||
        m.detourShare() > plan.maxDetourShare + 1e-9 || m.clippedCars < plan.clippedMin || m.clippedCars > plan.clippedMax)
        co_return std::nullopt;

    addDecorations(level, plan.decorations, rng);
    // The features were measured before the decorations went in, so the difference is the number
    // really placed. Decorating earlier would also leave no solution paths to keep clear of.
    out.features.decorations = static_cast<int>(level.obstacles.size()) - out.features.obstacles;
    level.startMs = SolutionTiming::schedule(level.solution, rng);
    out.key = CanonicalForm::of(level);
    out.level = std::move(level);
    co_return out;
}

std::optional<GeneratedLevel> Generator::generate(const LevelPlan& plan, int round, long maxAttempts) const {
    return runToEnd(generateTask(plan, round, maxAttempts));
}

Task<std::optional<GeneratedLevel>> Generator::generateTask(const LevelPlan& plan, int round, long maxAttempts) const {
    // The same stream as pool uses, so for the same plan and round this finds the level that comes
    // first in the pool.
    Prng rng = Prng::forStream(seed_, static_cast<std::uint64_t>(plan.number), static_cast<std::uint64_t>(round));
    for (long attempt = 1; attempt <= maxAttempts; ++attempt) {
        co_await Work{1};
        if (auto found = co_await evaluateTask(drawCandidate(plan, rng), plan, rng)) {
            found->attempts = attempt;
            co_return found;
        }
    }
    co_return std::nullopt;
}

std::vector<GeneratedLevel> Generator::pool(const LevelPlan& plan, int round, long maxAttempts, int size) const {
    Prng rng = Prng::forStream(seed_, static_cast<std::uint64_t>(plan.number), static_cast<std::uint64_t>(round));
    std::vector<GeneratedLevel> out;
    std::set<std::string> keys;
    for (long attempt = 1; attempt <= maxAttempts && static_cast<int>(out.size()) < size; ++attempt) {
        if (auto found = evaluate(drawCandidate(plan, rng), plan, rng)) {
            // A repeat is dropped, but its random draws stay spent and its attempt still counts
            // towards the limit.
            if (!keys.insert(found->key).second) continue;
            found->attempts = attempt;
            out.push_back(std::move(*found));
        }
    }
    return out;
}

std::vector<GeneratedLevel> Generator::generateAll(const std::vector<LevelPlan>& plans, int threads,
                                                   const std::function<void(const std::string&)>& log,
                                                   const Acceptance& accept) const {
    const std::size_t count = plans.size();
    std::vector<std::vector<GeneratedLevel>> pools(count);
    std::vector<std::vector<std::string>> notes(count);

    // A plan that will not fit is loosened step by step, and each step is reported.
    auto build = [&](std::size_t i, int round) {
        // Every call starts from the original plan, so loosening in one round does not carry into
        // the next. The level number and round stay the same between steps, so each step restarts
        // the same random stream under looser limits.
        LevelPlan plan = plans[i];
        for (int step = 0; step <= 4; ++step) {
            if (step > 0) {
                plan = relaxed(plan, step);
                notes[i].push_back("level " + std::to_string(plan.number) + ": no fit in " +
                                   std::to_string(ATTEMPTS_PER_PLAN) + " draws, loosening the plan (step " +
                                   std::to_string(step) + ")");
            }
            std::vector<GeneratedLevel> p = pool(plan, round, ATTEMPTS_PER_PLAN, POOL_SIZE);
            if (!p.empty()) return p;
        }
        notes[i].push_back("level " + std::to_string(plans[i].number) + ": no level found");
        return std::vector<GeneratedLevel>{};
    };

    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // The atomic counter hands each index to one worker, which alone writes pools[i] and
        // notes[i]. Both vectors have their full size beforehand, so no lock is needed. Notes are
        // held back and logged later in level order.
        for (std::size_t i = next++; i < count; i = next++) pools[i] = build(i, 0);
    };
    std::vector<std::thread> workers;
    // The calling thread works too: four threads means three started here, and zero or less leaves
    // just the caller.
    for (int t = 1; t < std::max(1, threads); ++t) workers.emplace_back(worker);
    worker();
    for (std::thread& t : workers) t.join();

    // The levels are chosen in order, so each sees the ones before it. A pool with nothing that
    // fits its neighbours is drawn again here, on further rounds.
    std::set<std::string> keys;
    std::vector<GeneratedLevel> out;
    std::map<std::string, int> inBlock;
    constexpr int MAX_ROUNDS = 4;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string name = "level " + std::to_string(plans[i].number);
        // Blocks are counted by position in plans, not by level number, so they match the curve's
        // blocks when the list starts at the first level of one.
        if (i % 20 == 0) inBlock.clear();
        const std::string before = out.empty() ? std::string() : out.back().measures.structure();
        std::optional<GeneratedLevel> chosen;
        int refused = 0;
        std::optional<GeneratedLevel> fallback;  // fits all but the neighbours
        // The first pass looks at the pool from round 0, and each later pass at a fresh one, so at
        // most five pools are searched, from rounds 0 to 4.
        for (int round = 1; !chosen && round <= MAX_ROUNDS + 1; ++round) {
            std::vector<GeneratedLevel>& p = pools[i];
            // Nearest to the original aim first, even if the pool came from a loosened plan: for
            // an aim of 1.5, a level of 1.2 bits goes before one of 2.0. The stable sort keeps
            // ties in drawing order, so the result is repeatable.
            std::stable_sort(p.begin(), p.end(), [&](const GeneratedLevel& a, const GeneratedLevel& b) {
                return std::abs(a.measures.bits - plans[i].bitsTarget) < std::abs(b.measures.bits - plans[i].bitsTarget);
            });
            for (GeneratedLevel& g : p) {
                if (keys.count(g.key)) continue;
                const std::string s = g.measures.structure();
                if (s == before || inBlock[s] >= 2) {
                    // This is a copy because the pool may be replaced by the next round. The first
                    // one met is kept, and accept has not seen it yet.
                    if (!fallback) fallback = g;
                    continue;
                }
                if (const std::string why = accept ? accept(g) : std::string(); !why.empty()) {
                    notes[i].push_back(name + ": fails on the real board (" + why + "), drawing again");
                    // The count runs on across rounds for this level, so it can exceed the size of
                    // a single pool.
                    if (++refused >= MAX_REFUSED_ROUNDS) break;
                    continue;
                }
                chosen = std::move(g);
                break;
            }
            if (chosen || refused >= MAX_REFUSED_ROUNDS || round > MAX_ROUNDS) break;
            notes[i].push_back(name + ": no candidate suits its neighbours, drawing again (round " + std::to_string(round) + ")");
            pools[i] = build(i, round);
        }
        if (!chosen && fallback && !keys.count(fallback->key) && (!accept || accept(*fallback).empty())) {
            notes[i].push_back(name + ": keeps a level that repeats a neighbour's structure " + fallback->measures.structure());
            chosen = std::move(fallback);
        }
        for (const std::string& n : notes[i]) log(n);
        if (!chosen) {
            log(name + ": no level found");
            // The level is skipped, so the result may be shorter than plans, and the next level is
            // compared with the last one kept.
            continue;
        }
        // The key and structure are recorded before the move below, which may leave them empty.
        keys.insert(chosen->key);
        inBlock[chosen->measures.structure()] += 1;
        out.push_back(std::move(*chosen));
    }
    return out;
}

}  // namespace zembra::levelgen
