/*
 * Builds levels from curriculum plans with a fixed seed and checks what comes out: that the
 * opening lessons behave as intended, and that equal inputs give equal levels on one thread or
 * three. The lessons go through one helper, and most then into a RulesSolver, whose state a test
 * edits by hand to park a car. The last two tests need no generator: one alters a small text board
 * and compares canonical keys, the other draws from Prng directly.
 */
#include "solver/Generator.h"

#include <gtest/gtest.h>

#include <set>

#include "solver/CanonicalForm.h"
#include "solver/Curriculum.h"
#include "levelgen/LevelFile.h"
#include "levelgen/ReplayCheck.h"
#include "solver/Solver.h"

namespace zembra::levelgen {
namespace {

constexpr std::uint64_t SEED = 99;

// Uses EXPECT, since gtest's ASSERT macros only work in functions returning void. A failed
// generation therefore yields an empty Level, and the caller's own checks run on that.
Level lessonLevel(int number) {
    const std::optional<GeneratedLevel> g = Generator(SEED).generate(Curriculum::planFor(number), 0, 120000);
    EXPECT_TRUE(g.has_value()) << "lesson " << number;
    return g ? g->level : Level{};
}

// Each opening level is checked for its idea with the rules solver directly, not with the
// measurements the generator chose it by.
TEST(Generator, OpeningLevelsEachShowTheirIdea) {
    {
        const Level l = lessonLevel(1);
        EXPECT_EQ(l.cars.size(), 1u);
        EXPECT_TRUE(l.obstacles.empty());
        EXPECT_EQ(l.bestMoves, 1);
    }
    {
        const Level l = lessonLevel(2);
        ASSERT_EQ(l.cars.size(), 2u);
        const std::optional<Puzzle> pz = Puzzle::fromLevel(l);
        RulesSolver rules(*pz, 100000);
        for (int first = 0; first < 2; ++first) {
            RulesSolver::State s = rules.start();
            ASSERT_TRUE(rules.canPark(s, first)) << "lesson 2, car " << first;
            s[static_cast<std::size_t>(first)] = RulesSolver::PARKED;
            EXPECT_TRUE(rules.canPark(s, 1 - first)) << "lesson 2: either order works";
        }
    }
    {
        // The obstacle is in the way: without it the same car has a shorter path.
        Level l = lessonLevel(3);
        ASSERT_FALSE(l.obstacles.empty());
        const SolveResult with = Solver::solve(l);
        l.obstacles.clear();
        const SolveResult without = Solver::solve(l);
        ASSERT_EQ(with.status, SolveStatus::Solved);
        ASSERT_EQ(without.status, SolveStatus::Solved);
        // Each step flips the parity of col + row, so two paths between the same cells differ by
        // an even number of points. Two more is thus the smallest real detour, such as 7 points
        // instead of 5.
        EXPECT_GE(with.moves[0].path.size(), without.moves[0].path.size() + 2);
    }
    {
        const Level l = lessonLevel(4);
        const std::optional<Puzzle> pz = Puzzle::fromLevel(l);
        RulesSolver rules(*pz, 100000);
        const RulesSolver::State s = rules.start();
        EXPECT_NE(rules.canPark(s, 0), rules.canPark(s, 1)) << "lesson 4: one car waits for the other";
        EXPECT_EQ(l.bestMoves, 2);
    }
    {
        const Level l = lessonLevel(5);
        const std::optional<Puzzle> pz = Puzzle::fromLevel(l);
        RulesSolver rules(*pz, 100000);
        bool wrongOrder = false;
        for (int first = 0; first < pz->carCount(); ++first) {
            RulesSolver::State s = rules.start();
            EXPECT_TRUE(rules.canPark(s, first)) << "lesson 5: every car can park at first";
            s[static_cast<std::size_t>(first)] = RulesSolver::PARKED;
            // One move is spent, so carCount - 1 remain, one for each unparked car. With three
            // cars, the question is whether two moves can still park two cars; a No for at least
            // one first choice is enough.
            wrongOrder |= rules.feasible(s, pz->carCount() - 1, RulesSolver::NO_CAR) == RulesSolver::Verdict::No;
        }
        EXPECT_TRUE(wrongOrder) << "lesson 5: parking the wrong car first costs the level";
        EXPECT_EQ(l.bestMoves, pz->carCount());
    }
    for (int shown : {6, 19}) {
        const Level l = lessonLevel(shown);
        EXPECT_EQ(l.bestMoves, static_cast<int>(l.cars.size()) + 1) << "level " << shown;
        EXPECT_EQ(testing::replayProblem(l, l.solution), "") << "level " << shown;
    }
}

TEST(Generator, SameSeedSameLevelOtherSeedOtherLevel) {
    const LevelPlan plan = Curriculum::planFor(9);
    const std::optional<GeneratedLevel> a = Generator(SEED).generate(plan, 0, 20000);
    const std::optional<GeneratedLevel> b = Generator(SEED).generate(plan, 0, 20000);
    const std::optional<GeneratedLevel> c = Generator(SEED + 1).generate(plan, 0, 20000);
    const std::optional<GeneratedLevel> d = Generator(SEED).generate(plan, 1, 20000);
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(a->key, b->key);
    EXPECT_EQ(a->level.startMs, b->level.startMs);
    ASSERT_EQ(a->level.solution.size(), b->level.solution.size());
    for (std::size_t i = 0; i < a->level.solution.size(); ++i) EXPECT_EQ(a->level.solution[i].path, b->level.solution[i].path);
    EXPECT_NE(a->key, c->key) << "another seed";
    EXPECT_NE(a->key, d->key) << "another round";
}

TEST(Generator, TheSameFileWhateverTheThreadCount) {
    const std::vector<LevelPlan> plans = Curriculum::all(7);
    const Generator generator(SEED);
    auto file = [&](int threads) {
        std::vector<Level> levels;
        for (const GeneratedLevel& g : generator.generateAll(plans, threads, [](const std::string&) {})) levels.push_back(g.level);
        // Without this count, two runs that dropped the same levels would still compare equal.
        EXPECT_EQ(levels.size(), plans.size()) << threads << " threads";
        return LevelFile::write(levels);
    };
    EXPECT_EQ(file(1), file(3));
}

TEST(CanonicalForm, IgnoresTurnsMirrorsColoursAndFacingButNotCells) {
    // The lone block at (4,2) lies on neither a middle axis nor a diagonal, so each turn or mirror
    // below really gives a different board.
    const Level base = testing::board({
        "......",
        ".rR...",
        "....#.",
        "..B...",
        "..b.1.",
        "22..1.",
    });
    const std::string key = CanonicalForm::of(base);
    auto mapped = [&](auto f) {
        Level l = base;
        for (Piece& p : l.cars) {
            // Taken before p.head is overwritten, because bodyCell works from the old head.
            // Mapping both cells and deriving the angle from them keeps the facing right under
            // mirrors too: the quarter turn takes red's head (2,1) to (4,2) and its body (1,1) to
            // (4,1), so the car now points down the column.
            const Cell body = f(bodyCell(p.head, p.angle));
            p.head = f(p.head);
            p.angle = angleOfStep(body, p.head);
        }
        for (Piece& p : l.targets) {
            const Cell body = f(bodyCell(p.head, p.angle));
            p.head = f(p.head);
            p.angle = angleOfStep(body, p.head);
        }
        for (Obstacle& o : l.obstacles) o.head = f(o.head);
        return l;
    };
    const int m = base.gridSize - 1;
    EXPECT_EQ(CanonicalForm::of(mapped([&](Cell c) { return Cell{m - c.row, c.col}; })), key) << "quarter turn";
    EXPECT_EQ(CanonicalForm::of(mapped([&](Cell c) { return Cell{m - c.col, c.row}; })), key) << "mirror";
    EXPECT_EQ(CanonicalForm::of(mapped([&](Cell c) { return Cell{c.row, c.col}; })), key) << "transpose";
    Level l = base;
    // Cars and spots get the same change, red 0 to 5 and blue 1 to 4, so each car keeps its own
    // spot.
    for (Piece& p : l.cars) p.colour = 5 - p.colour;
    for (Piece& p : l.targets) p.colour = 5 - p.colour;
    EXPECT_EQ(CanonicalForm::of(l), key) << "colours swapped";
    l = base;
    // Head and body trade places and the angle makes a half turn, so the car covers the same two
    // cells.
    l.cars[0] = {l.cars[0].colour, bodyCell(l.cars[0].head, l.cars[0].angle), (l.cars[0].angle + 2) % 4};
    EXPECT_EQ(CanonicalForm::of(l), key) << "car facing the other way";
    l = base;
    l.obstacles.push_back({{0, 0}, 0, OBSTACLE_DECORATION});
    EXPECT_EQ(CanonicalForm::of(l), key) << "a decoration";
    l = base;
    l.obstacles[0].head = {5, 2};
    EXPECT_NE(CanonicalForm::of(l), key) << "obstacle moved";
    l = base;
    // The same cells stay occupied, but red's goal is now (0,5) and (1,5), which makes it another
    // puzzle.
    std::swap(l.targets[0].colour, l.targets[1].colour);
    EXPECT_NE(CanonicalForm::of(l), key) << "spots swapped between cars";
}

TEST(Prng, BelowStaysInRangeAndStreamsDiffer) {
    Prng rng(1);
    std::set<std::uint32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::uint32_t v = rng.below(7);
        ASSERT_LT(v, 7u);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(rng.below(0), 0u);
    EXPECT_EQ(rng.range(5, 5), 5);
    std::set<std::uint64_t> firsts;
    // Covers swapped pairs such as (0,1) and (1,0), which must not land on the same stream.
    for (std::uint64_t a = 0; a < 4; ++a)
        for (std::uint64_t b = 0; b < 4; ++b) firsts.insert(Prng::forStream(42, a, b).next());
    EXPECT_EQ(firsts.size(), 16u);
    EXPECT_EQ(Prng::forStream(42, 3, 1).next(), Prng::forStream(42, 3, 1).next());
}

}  // namespace
}  // namespace zembra::levelgen
