/*
 * Runs the level solver on drawn boards, hand-edited levels and random ones, and judges its
 * answers from outside. The drawn boards are small enough for the fewest moves to be read off the
 * picture, and replayProblem then plays the solver's moves, an empty text meaning that nothing
 * went wrong. Random 4 by 4 boards are settled a second time by a plain breadth-first search, and
 * the two minimums must agree. In the drawings a small letter is a car's body, the capital its
 * head, and a digit marks the two cells of a spot, 1 for red and 2 for blue.
 */
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_set>

#include "solver/Generator.h"
#include "levelgen/ReplayCheck.h"

namespace zembra::levelgen {
namespace {

using testing::board;
using testing::replayProblem;

// A move counts as a stop when its last cell lies outside the spot of the car's own colour. Every
// colour moved needs a target and every path at least one cell, since both are read without a
// check.
int stopsIn(const Level& level, const std::vector<Move>& moves) {
    int stops = 0;
    for (const Move& m : moves) {
        const Piece* spot = level.targetOf(m.colour);
        const std::vector<Cell> cells = pieceCells(*spot);
        stops += std::find(cells.begin(), cells.end(), m.path.back()) == cells.end();
    }
    return stops;
}

TEST(Solver, OneCarParksInOneMoveAlongTheSimplestPath) {
    const Level level = board({
        "......",
        ".rR...",
        "......",
        "......",
        "....1.",
        "....1.",
    });
    const SolveResult r = Solver::solve(level);
    ASSERT_EQ(r.status, SolveStatus::Solved) << r.message;
    EXPECT_EQ(r.bestMoves, 1);
    ASSERT_EQ(r.moves.size(), 1u);
    EXPECT_EQ(replayProblem(level, r.moves), "");
    // Straight on from the head, one turn, into the spot: the path a player would draw.
    const std::vector<Cell> want{{2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}};
    // The path begins with the cell the head already covers, enters the spot at (4, 4) and must
    // run on to its far cell (4, 5), which makes seven cells.
    EXPECT_EQ(r.moves[0].path, want);
}

// Walls close rows 0 and 2 except at column 5, so blue's way out runs over red's spot at (5,
// 1)-(5, 2). A spot is open road for other cars until its own car parks there, and red cannot
// reach it past blue, so blue has to go first.
TEST(Solver, ACarInTheWayMustParkFirst) {
    const Level level = board({
        "######",
        "rR.bB1",
        "#####1",
        "......",
        "22....",
        "......",
    });
    const SolveResult r = Solver::solve(level);
    ASSERT_EQ(r.status, SolveStatus::Solved) << r.message;
    EXPECT_EQ(r.bestMoves, 2);
    ASSERT_EQ(r.moves.size(), 2u);
    EXPECT_EQ(colourName(r.moves[0].colour), "BLUE");
    EXPECT_EQ(replayProblem(level, r.moves), "");
}

// In the pocket, red leaves through the gap in row 2, blue drives out to (4, 5)-(5, 5), and red
// comes back for (0, 1)-(1, 1): two cars, three moves, one stop.
TEST(Solver, ABlockedCorridorNeedsOneCarToStepAside) {
    // Blue is shut in behind red, and red's spot lies behind blue.
    const Level pocket = board({
        "######",
        "11BbRr",
        "####..",
        "......",
        "......",
        "....22",
    });
    // Red covers the mouth of blue's bay and has one free cell to shuffle into; red's spot is
    // under blue.
    Level shuffle = board({
        "#######",
        "#Bb.rR.",
        "####2##",
        "####2##",
        "#######",
        "#######",
        "#######",
    });
    // A drawing holds one character per cell and blue already covers these two, so the spot is
    // added by hand: colour 0, head at (1, 1), facing 2 (left), body on (2, 1). Red rolls one cell
    // right to (5, 1)-(6, 1), which opens (3, 1) and (4, 1) for blue to turn down into its bay.
    shuffle.targets.push_back({0, {1, 1}, 2});
    for (const auto& [name, level] : {std::pair{"pocket", pocket}, std::pair{"one-cell shuffle", shuffle}}) {
        const SolveResult r = Solver::solve(level);
        ASSERT_EQ(r.status, SolveStatus::Solved) << name << ": " << r.message;
        EXPECT_EQ(r.bestMoves, 3) << name;  // cars + 1
        ASSERT_EQ(r.moves.size(), 3u) << name;
        EXPECT_EQ(colourName(r.moves[0].colour), "RED") << name;
        EXPECT_EQ(stopsIn(level, r.moves), 1) << name;
        EXPECT_EQ(replayProblem(level, r.moves), "") << name;
    }
}

// Both levels are well formed, so the answer has to be Unsolvable and not Invalid, and no partial
// list of moves may come with it.
TEST(Solver, ReportsLevelsThatCannotBeSolved) {
    Level walledIn = board({
        "Rr....",
        "......",
        "......",
        "...###",
        "...#11",
        "...#..",
    });
    // Two cars shut in one corridor, each on the other's spot: they can shuffle but never pass.
    Level swapped = board({
        "#######",
        "#RrBb.#",
        "#######",
        ".......",
        ".......",
        ".......",
        ".......",
    });
    // The drawing has no digits, so both spots are set here: red's is (3, 1)-(4, 1), where blue
    // stands, and blue's is (1, 1)-(2, 1), where red stands. The corridor's one spare cell, (5,
    // 1), gives no room to change order.
    swapped.targets = {{0, {3, 1}, 2}, {1, {1, 1}, 2}};
    for (const auto& [name, level] : {std::pair{"walled-in spot", walledIn}, std::pair{"swapped corridor", swapped}}) {
        const SolveResult r = Solver::solve(level);
        EXPECT_EQ(r.status, SolveStatus::Unsolvable) << name << ": " << r.message;
        EXPECT_TRUE(r.moves.empty()) << name;
    }
}

TEST(Solver, RefusesMalformedLevelsWithAReason) {
    const Level good = board({
        "......",
        ".rR...",
        "......",
        "......",
        "....1.",
        "....1.",
    });
    // Each case starts again from the sound level, so one edit cannot leak into the next and cause
    // its refusal.
    std::vector<std::pair<std::string, Level>> cases;
    Level l = good;
    l.gridSize = 9;
    cases.push_back({"grid too large", l});
    l = good;
    l.cars[0].head = {0, 0};  // body at (-1, 0)
    cases.push_back({"car off the grid", l});
    l = good;
    // Head (4, 4) facing 3 (up) puts the body on (4, 5), so the car covers exactly the cells of
    // its spot before any move.
    l.cars[0] = {0, {4, 4}, 3};
    cases.push_back({"car on its own spot", l});
    l = good;
    l.cars.push_back({1, {2, 1}, 1});
    l.targets.push_back({1, {0, 5}, 0});
    cases.push_back({"two cars overlap", l});
    l = good;
    l.targets.clear();
    cases.push_back({"car without a spot", l});
    l = good;
    l.obstacles.push_back({{1, 1}, 0, OBSTACLE_BLOCK});
    cases.push_back({"obstacle under a car", l});
    for (const auto& [name, level] : cases) {
        const SolveResult r = Solver::solve(level);
        EXPECT_EQ(r.status, SolveStatus::Invalid) << name;
        EXPECT_FALSE(r.message.empty()) << name;
    }
}

// The fewest moves found by trying every simple path of every car, facing included: slow, but
// it knows nothing of dominoes, floods or the solver's shortcuts.
int bruteForceMinimum(const Level& level, int cap) {
    const int n = level.gridSize;
    auto id = [n](Cell c) { return c.row * n + c.col; };
    std::vector<bool> wall(static_cast<std::size_t>(n * n), false);
    for (const Obstacle& o : level.obstacles)
        for (const Cell& c : obstacleCells(o)) wall[static_cast<std::size_t>(id(c))] = true;
    struct Car {
        int head, body;
        bool parked;
    };
    std::vector<std::pair<int, int>> spots;
    std::vector<Car> start;
    for (const Piece& p : level.cars) {
        start.push_back({id(p.head), id(bodyCell(p.head, p.angle)), false});
        const Piece* t = level.targetOf(p.colour);
        spots.push_back({id(t->head), id(bodyCell(t->head, t->angle))});
    }
    // Packs 16 bits per car, so a key has room for four cars, and cell numbers must stay below
    // 256. Head 5 with body 4 gives 5 * 256 + 4 = 1284. A parked car is 0xFFFF whichever way it
    // faces, so positions that differ only in that are searched once.
    auto keyOf = [](const std::vector<Car>& s) {
        std::uint64_t k = 0;
        for (const Car& c : s) k = (k << 16) | (c.parked ? 0xFFFFu : static_cast<std::uint64_t>(c.head * 256 + c.body));
        return k;
    };
    std::unordered_set<std::uint64_t> seen{keyOf(start)};
    std::vector<std::vector<Car>> frontier{start};
    for (int depth = 0; depth <= cap; ++depth) {
        std::vector<std::vector<Car>> next;
        for (const std::vector<Car>& s : frontier) {
            if (std::all_of(s.begin(), s.end(), [](const Car& c) { return c.parked; })) return depth;
            for (std::size_t i = 0; i < s.size(); ++i) {
                if (s[i].parked) continue;
                // Blocked cells are the walls and the other cars; the moving car's own cells stay
                // open here and are dealt with while the path grows.
                std::vector<bool> taken = wall;
                for (std::size_t j = 0; j < s.size(); ++j) {
                    if (j == i) continue;
                    if (s[j].parked) {
                        taken[static_cast<std::size_t>(spots[j].first)] = taken[static_cast<std::size_t>(spots[j].second)] = true;
                    } else {
                        taken[static_cast<std::size_t>(s[j].head)] = taken[static_cast<std::size_t>(s[j].body)] = true;
                    }
                }
                auto emit = [&](int head, int body, bool parked) {
                    std::vector<Car> t = s;
                    t[i] = {head, body, parked};
                    if (seen.insert(keyOf(t)).second) next.push_back(t);
                };
                std::vector<int> path;
                // Depth-first walk over simple paths that shares one path vector, so each push is
                // undone after the recursive call. It is a std::function because a plain lambda
                // cannot call itself by name.
                std::function<void(int)> extend = [&](int cell) {
                    const Cell c{cell % n, cell / n};
                    for (int a = 0; a < 4; ++a) {
                        const Cell x{c.col + facingStep(a).col, c.row + facingStep(a).row};
                        if (!isInside(n, x)) continue;
                        const int xi = id(x);
                        if (taken[static_cast<std::size_t>(xi)] || std::count(path.begin(), path.end(), xi)) continue;
                        const bool own = xi == s[i].head || xi == s[i].body;
                        // The car's other cell may only be the second cell of a path, as when
                        // dragging from the head back over the body. Later on the path may not
                        // cross where the car stood.
                        if (own && path.size() != 1) continue;
                        // A path ends at the car's own spot: it parks if the far cell is free,
                        // with the head there and the body on the cell it entered by, and it never
                        // drives through.
                        if (xi == spots[i].first || xi == spots[i].second) {
                            const int other = xi == spots[i].first ? spots[i].second : spots[i].first;
                            if (!taken[static_cast<std::size_t>(other)]) emit(other, xi, true);
                            continue;
                        }
                        path.push_back(xi);
                        // Each cell reached is also a possible stop, with the head on the new cell
                        // and the body on the one before it.
                        emit(xi, cell, false);
                        extend(xi);
                        path.pop_back();
                    }
                };
                for (int seed : {s[i].head, s[i].body}) {
                    path = {seed};
                    extend(seed);
                }
            }
        }
        frontier.swap(next);
    }
    return -1;
}

// The fixed seed makes the sample repeatable. Boards that came out with fewer cars than planned or
// that the solver finds invalid are skipped, and a board without a solution within the cap still
// counts, as both sides must then say -1.
TEST(Solver, MinimumAgreesWithTryingEveryPathOnSmallBoards) {
    Prng rng(7);
    std::map<int, int> byStops;  // how many boards needed k stops, to show the sample is varied
    int compared = 0;
    for (int k = 0; k < 400 && compared < 40; ++k) {
        LevelPlan plan;
        plan.gridSize = 4;
        plan.cars = 2 + static_cast<int>(rng.below(2));
        plan.obstaclesMin = 2;
        plan.obstaclesMax = 3;
        const Level level = Generator::drawCandidate(plan, rng);
        if (static_cast<int>(level.cars.size()) != plan.cars) continue;
        Solver solver(level, SolveOptions{400000, 20000, 2});
        if (!solver.isValid()) continue;
        const int cap = plan.cars + 2;
        const int want = bruteForceMinimum(level, cap);
        EXPECT_EQ(solver.minimumMoves(), want) << "board " << k;
        // Each car needs one move to park, so whatever exceeds the number of cars is stops: 4
        // moves with 3 cars is one stop. The cap keeps this between 0 and 2.
        if (want >= 0) byStops[want - plan.cars] += 1;
        ++compared;
    }
    EXPECT_GE(compared, 40);
    EXPECT_GT(byStops[0], 0);
    EXPECT_GT(byStops[1] + byStops[2], 0) << "no board in the sample needed a stop";
}

TEST(Solver, EveryShortestSolutionReplaysByTheRules) {
    Prng rng(11);
    int solved = 0;
    for (int k = 0; k < 200 && solved < 15; ++k) {
        LevelPlan plan;
        plan.gridSize = 6 + static_cast<int>(rng.below(3));
        plan.cars = 2 + static_cast<int>(rng.below(4));
        plan.obstaclesMin = 2;
        plan.obstaclesMax = 6;
        const Level level = Generator::drawCandidate(plan, rng);
        const SolveResult r = Solver::solve(level, SolveOptions{200000, 4000, 1});
        if (r.status != SolveStatus::Solved) continue;
        ++solved;
        EXPECT_EQ(static_cast<int>(r.moves.size()), r.bestMoves) << "board " << k;
        EXPECT_EQ(replayProblem(level, r.moves), "") << "board " << k;
    }
    // Unsolved draws are skipped above, so without this floor a solver that solved nothing would
    // pass.
    EXPECT_GE(solved, 10);
}

}  // namespace
}  // namespace zembra::levelgen
