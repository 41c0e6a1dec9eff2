/*
 * Checks the seeded number source for exact values, repeatability and range. An instance carries
 * its own engine state, set by the constructor's seed or by reseed(), and every draw moves that
 * state on. The order and kind of the calls are therefore part of the result, and a change to how
 * draws are made shows up in the first two tests.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "platform/headless/HeadlessRandom.h"

namespace zembra {
namespace {

TEST(HeadlessRandom, DrawsFollowTheStandardEngineSoEveryPlatformGetsTheSameNumbers) {
    // std::mt19937 seeded 5489 is fixed by the language standard: 3499211612, 581869302,
    // 3890346734, 3586334585, 545404204. A span of 4 divides 2^32, so no draw is rejected and
    // each value is 1 + output % 4.
    HeadlessRandom random(5489);
    std::vector<int> got;
    // The remainders by 4 of the five outputs are 0, 2, 2, 1 and 0, which gives 1, 3, 3, 2, 1
    // after adding the lower bound.
    for (int i = 0; i < 5; ++i) got.push_back(random.nextInt(1, 4));
    EXPECT_EQ(got, (std::vector<int>{1, 3, 3, 2, 1}));
}

TEST(HeadlessRandom, TheSameSeedRepeatsAndAnotherSeedDiffers) {
    auto sequence = [](std::uint32_t seed) {
        HeadlessRandom r(seed);
        std::vector<double> out;
        // Even steps draw a double and odd steps an int, so the comparison also covers both kinds
        // drawing in turn from one engine.
        for (int i = 0; i < 50; ++i) out.push_back(i % 2 ? r.nextInt(-1000, 1000) : r.nextDouble());
        return out;
    };
    EXPECT_EQ(sequence(7), sequence(7));
    EXPECT_NE(sequence(7), sequence(8));

    HeadlessRandom r(7);
    const auto first = r.nextInt(0, 1'000'000);
    r.reseed(7);
    EXPECT_EQ(r.nextInt(0, 1'000'000), first) << "reseeding starts the sequence over";
}

TEST(HeadlessRandom, RangesIncludeBothBoundsInEitherOrderAndSurviveTheExtremes) {
    HeadlessRandom random(42);
    struct Case { int lo; int hi; };
    // Covers reversed bounds, a single value and the full int range, whose span of 4294967295 does
    // not fit in an int.
    for (const Case& c : {Case{1, 4}, Case{4, 1}, Case{-3, -3}, Case{0, 2}, Case{INT_MIN, INT_MAX}, Case{INT_MAX - 1, INT_MAX}}) {
        const int low = std::min(c.lo, c.hi);
        const int high = std::max(c.lo, c.hi);
        std::map<int, int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int v = random.nextInt(c.lo, c.hi);
            ASSERT_GE(v, low) << c.lo << ".." << c.hi;
            ASSERT_LE(v, high) << c.lo << ".." << c.hi;
            ++seen[v];
        }
        // Widened before subtracting, as INT_MAX - INT_MIN would overflow. Wide ranges are left
        // out because 4000 draws can't reach all their values. For 1..4 the fair share is 1000
        // draws, and more than 500 are demanded.
        if (static_cast<long long>(high) - low < 8) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(high - low + 1)) << "every value occurs in " << c.lo << ".." << c.hi;
            // Uniform: with 4000 draws over at most 4 values, each gets well over half its share.
            for (const auto& [value, n] : seen) EXPECT_GT(n, 4000 / (high - low + 1) / 2) << value << " in " << c.lo << ".." << c.hi;
        }
    }
    // The double range is half open: 0 may occur, 1 may not.
    for (int i = 0; i < 10'000; ++i) {
        const double d = random.nextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
}

}  // namespace
}  // namespace zembra
