// The measures of how much thinking a level asks for, on boards small enough to count by hand,
// and the careless player's exact chance against a plain simulation of the same player.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "levelgen/LevelFile.h"
#include "solver/Measures.h"
#include "solver/Prng.h"
#include "levelgen/ReplayCheck.h"
#include "solver/RulesSolver.h"
#include "solver/Solver.h"

namespace zembra::levelgen {
namespace {

Level solved(Level level) {
    const SolveResult r = Solver::solve(level);
    EXPECT_EQ(r.status, SolveStatus::Solved) << r.message;
    level.bestMoves = r.bestMoves;
    level.solution = r.moves;
    return level;
}

TEST(Measures, CountTheCarelessPlayersChanceAndTheWinningOrders) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        double win;
        int orders;
        bool rest, orderMatters;
    };
    const std::vector<Case> cases = {
        {"two cars, each in its own lane",
         {"......", "rR..11", "......", "......", "bB..22", "......"}, 1.0, 2, true, false},
        // Red drives along the walled lane through green's spot to its own; green comes up the
        // gap below. Green first walls red in for good.
        {"parking green first traps red",
         {"######", "rR3311", "##.###", "..G...", "..g...", "......"}, 0.5, 1, false, true},
        // Green comes up the gap under red's tail: only red can park at first, then green.
        {"green waits for red",
         {"######", "33rR11", "##.###", "..G...", "..g...", "......"}, 1.0, 1, true, false},
    };
    for (const Case& c : cases) {
        const LevelMeasures m = LevelMeasures::of(solved(testing::board(c.rows)));
        ASSERT_TRUE(m.valid) << c.what;
        EXPECT_DOUBLE_EQ(m.carelessWin, c.win) << c.what;
        EXPECT_DOUBLE_EQ(m.bits, -std::log2(c.win)) << c.what;
        EXPECT_EQ(m.winningOrders, c.orders) << c.what;
        EXPECT_EQ(m.rest(), c.rest) << c.what;
        EXPECT_EQ(m.orderMatters(), c.orderMatters) << c.what;
        EXPECT_EQ(m.detourPlaces, 0) << c.what;
    }
}

TEST(Measures, AStopAsideCountsThePlacesThatStillWin) {
    // Red and green block each other in the top lane, each with its spot behind the other.
    // Green has 12 places: 9 down in the yard, which win, and 3 in the lane to its right, which
    // keep red from its spot. Red can only back into green's spot (2 places, both lose): a
    // player may step either car aside, so both cars' places count. The careless player moves
    // either car with an even chance: 1/2 * 9/12.
    const Level level = solved(testing::board({
        "########",
        "33rRG.11",
        "####g###",
        "####.###",
        "###...##",
        "###...##",
        "########",
        "########",
    }));
    ASSERT_EQ(level.bestMoves, 3);
    const LevelMeasures m = LevelMeasures::of(level);
    EXPECT_EQ(m.stops, 1);
    EXPECT_EQ(m.detourPlaces, 14);
    EXPECT_EQ(m.detourWins, 9);
    EXPECT_DOUBLE_EQ(m.carelessWin, 0.375);
    EXPECT_EQ(m.winningOrders, 1);
    EXPECT_EQ(m.structure(), "2/1/1");
    EXPECT_FALSE(m.orderMatters()) << "a detour level is not an order level";
}

// The careless player played out with dice, written from its description: the exact chance
// must sit within a few standard errors of the share of simulated wins.
double simulatedWin(const Level& level, int runs, std::uint64_t seed) {
    const std::optional<Puzzle> pz = Puzzle::fromLevel(level);
    RulesSolver rules(*pz, 100000);
    Prng rng(seed);
    int wins = 0;
    std::vector<int> stops;
    for (int run = 0; run < runs; ++run) {
        RulesSolver::State s = rules.start();
        for (int left = level.bestMoves; left > 0; --left) {
            std::vector<int> parkers, movers;
            for (int i = 0; i < pz->carCount(); ++i) {
                if (rules.canPark(s, i)) parkers.push_back(i);
                rules.stopsOf(s, i, stops);
                if (!stops.empty()) movers.push_back(i);
            }
            if (!parkers.empty()) {
                s[static_cast<std::size_t>(parkers[rng.below(static_cast<std::uint32_t>(parkers.size()))])] = RulesSolver::PARKED;
            } else if (!movers.empty()) {
                const int car = movers[rng.below(static_cast<std::uint32_t>(movers.size()))];
                rules.stopsOf(s, car, stops);
                s[static_cast<std::size_t>(car)] = static_cast<std::uint8_t>(stops[rng.below(static_cast<std::uint32_t>(stops.size()))]);
            } else {
                break;
            }
        }
        wins += RulesSolver::unparkedCount(s, pz->carCount()) == 0;
    }
    return static_cast<double>(wins) / runs;
}

TEST(Measures, TheExactCarelessChanceMatchesASimulatedCarelessPlayer) {
    std::ifstream in(std::string(ZEMBRA_SOURCE_DIR) + "/data/levelDataJSON_NEW.js", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const LevelFile::Contents file = LevelFile::read(text.str());
    ASSERT_GE(file.levels.size(), 60u);
    // Order levels and detour levels with two to four cars.
    for (int number : {5, 6, 19, 24, 33, 47, 58}) {
        const Level& level = file.levels[static_cast<std::size_t>(number - 1)];
        const double exact = LevelMeasures::carelessChance(level);
        constexpr int RUNS = 4000;
        const double sim = simulatedWin(level, RUNS, 77 + static_cast<std::uint64_t>(number));
        const double error = std::sqrt(std::max(exact * (1 - exact), 1e-4) / RUNS);
        EXPECT_NEAR(sim, exact, 5 * error + 1e-9) << "level " << number;
    }
}

}  // namespace
}  // namespace zembra::levelgen
