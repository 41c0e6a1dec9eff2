/*
 * Checks the easing curves, which map a fraction of time to a fraction of progress, against worked
 * values, on input outside 0 to 1, and at the joins of the bounce.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/tween/Ease.h"

namespace zembra {
namespace {

TEST(Ease, EachCurveHitsItsKnownValues) {
    struct Case { Ease curve; double t; double want; };
    const Case cases[] = {
        {Ease::Linear, 0, 0},       {Ease::Linear, 0.25, 0.25},     {Ease::Linear, 0.5, 0.5},
        {Ease::Linear, 1, 1},       {Ease::QuadIn, 0, 0},           {Ease::QuadIn, 0.25, 0.0625},
        {Ease::QuadIn, 0.5, 0.25},  {Ease::QuadIn, 1, 1},           {Ease::QuadOut, 0, 0},
        {Ease::QuadOut, 0.25, 0.4375}, {Ease::QuadOut, 0.5, 0.75},  {Ease::QuadOut, 1, 1},
        // The bounce: first hop ends at t = 1/2.75, the second peaks near 0.5.
        {Ease::BounceOut, 0, 0},    {Ease::BounceOut, 0.25, 0.47265625},
        {Ease::BounceOut, 0.5, 0.765625}, {Ease::BounceOut, 1, 1},
    };
    for (const Case& c : cases) {
        // The inner points tell the curves apart, since they agree at 0 and 1: at 0.25 QuadIn
        // gives 0.25 * 0.25 = 0.0625 and QuadOut 1 - 0.75 * 0.75 = 0.4375.
        EXPECT_NEAR(ease(c.curve, c.t), c.want, 1e-12) << easeName(c.curve) << " at t = " << c.t;
    }
}

TEST(Ease, OutOfRangeTimeIsClampedAndNotANumberCountsAsStart) {
    for (Ease curve : {Ease::Linear, Ease::QuadIn, Ease::QuadOut, Ease::BounceOut}) {
        EXPECT_EQ(ease(curve, -0.5), 0) << easeName(curve);
        EXPECT_NEAR(ease(curve, 7), 1, 1e-12) << easeName(curve);
        EXPECT_EQ(ease(curve, std::numeric_limits<double>::quiet_NaN()), 0) << easeName(curve);
    }
}

TEST(Ease, BounceOutTouchesTheFloorBetweenHops) {
    // Each hop lands on 1 before rising again: the curve is continuous at the joins.
    for (double join : {1 / 2.75, 2 / 2.75, 2.5 / 2.75}) {
        // The curve climbs into the first join with slope 2 * 7.5625 / 2.75 = 5.5, so 1e-9 before
        // it the value is about 5.5e-9 short of 1, far inside the tolerance.
        EXPECT_NEAR(ease(Ease::BounceOut, join - 1e-9), 1, 1e-6) << "join " << join;
        EXPECT_NEAR(ease(Ease::BounceOut, join + 1e-9), 1, 1e-6) << "join " << join;
    }
}

}  // namespace
}  // namespace zembra
