/*
 * Checks the geometry that decides whether a driving car touches a resting one, from the curve and
 * the crash box up to the planner. The first tests pin the drive curve's pieces and the car's box
 * to known numbers. SweepTable is then asked about single pieces of a drive against single parked
 * cars. Last, PathPlanner plans on random boards, and each path it returns is swept whole with
 * pathTouches, which must find no contact.
 */
#include "solver/SweepTable.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/BoardModel.h"
#include "runtime/tween/SoftBezierPath.h"
#include "solver/PathPlanner.h"
#include "solver/Prng.h"
#include "levelgen/ReplayCheck.h"

namespace zembra::levelgen {
namespace {

// The sweep tests the game's own drive curve and crash box.
TEST(DriveCurve, ChainRunsFromTheCarThroughMidpointsAndEndsOnTheLastPoint) {
    const Point start{30, 30};
    for (std::size_t n : {2u, 3u, 5u}) {
        std::vector<Point> pts;
        for (std::size_t k = 0; k < n; ++k) pts.push_back({30.0 + 60.0 * static_cast<double>(k), 30.0 + (k % 2) * 60.0});
        const SoftBezierPath curve(start, pts);
        const std::vector<SoftBezierPath::Piece>& chain = curve.pieces();
        ASSERT_EQ(chain.size(), n == 2 ? 1u : n - 1) << n << " points";
        EXPECT_EQ(chain.front().from, start) << n;
        EXPECT_EQ(chain.front().control, pts[0]) << n;
        EXPECT_EQ(chain.back().to, pts.back()) << n;
        EXPECT_EQ(chain.back().control, pts[n - 2]) << n;
        for (std::size_t k = 1; k < chain.size(); ++k) {
            // Exact equality is meant: a gap between two pieces would make the car jump.
            EXPECT_EQ(chain[k].from, chain[k - 1].to) << n << " points, piece " << k;
            EXPECT_EQ(chain[k].control, pts[k]) << n << " points, piece " << k;
        }
    }
}

// At heading 0 and scale 1 the box around (100, 100) runs from x = 20 to 120 and y = 82 to 118, so
// the car reaches 80 behind that point, 20 ahead and 18 to each side. Scale 0.875 shrinks all of
// these about the same point: 100 - 80 * 0.875 = 30 for the left edge.
TEST(DriveCurve, CrashBoxTurnsWithTheCarAndGrowsOnTheDiagonal) {
    struct Case {
        double heading, scale, margin;
        Rect want;
    };
    // A 100 by 36 box turned by 45 degrees spans (100 + 36) / sqrt(2), about 96.2, both ways.
    const double diag = 136 / std::sqrt(2.0);
    for (const Case& c : {Case{0, 1, 0, {20, 82, 100, 36}}, Case{90, 1, 0, {82, 20, 36, 100}},
                          Case{180, 1, 0, {80, 82, 100, 36}}, Case{0, 0.875, 0, {30, 84.25, 87.5, 31.5}},
                          Case{0, 1, 5, {15, 77, 110, 46}}, Case{45, 1, 0, {0, 0, diag, diag}}}) {
        const Rect rest = BoardModel::carBox({100, 100}, c.heading, c.scale);
        // The margin is added after scaling, on all four sides, so 5 makes the box 10 wider and 10
        // higher.
        const Rect box{rest.x - c.margin, rest.y - c.margin, rest.width + 2 * c.margin, rest.height + 2 * c.margin};
        // The diagonal case gives no corner, its x and y being mere fillers, so only the size is
        // compared.
        if (c.heading == 45) {
            EXPECT_NEAR(box.width, c.want.width, 1e-9);
            EXPECT_NEAR(box.height, c.want.height, 1e-9);
            continue;
        }
        EXPECT_NEAR(box.x, c.want.x, 1e-9) << "heading " << c.heading << " scale " << c.scale << " margin " << c.margin;
        EXPECT_NEAR(box.y, c.want.y, 1e-9) << "heading " << c.heading;
        EXPECT_NEAR(box.width, c.want.width, 1e-9) << "heading " << c.heading;
        EXPECT_NEAR(box.height, c.want.height, 1e-9) << "heading " << c.heading;
    }
}

// Turning swings the car's tail wide; driving straight past a parked car does not touch it.
TEST(SweepTable, TurnsNeedRoomThatStraightDrivesDoNot) {
    const SweepTable& t = SweepTable::forGrid(7);
    const BitGrid& g = t.grid();
    auto at = [&](int c, int r, int angle) { return SweepTable::placement(g.index({c, r}), angle); };
    // Wraps one placement in a set, because conflicts are stored as sets of placements and tested
    // by overlap.
    auto touches = [](const PieceConflicts& piece, int p) {
        PlacementSet one{};
        addPlacement(one, p);
        return overlaps(piece.touch, one);
    };
    const int centre = g.index({3, 3});
    struct Case {
        const char* what;
        const PieceConflicts& piece;
        int other;
        bool touch;
    };
    // Several cases differ in one thing only. The car at (3, 2)-(2, 2) is clear of a straight
    // drive through the centre but is hit when the same cell is left downwards; the car at (5,
    // 3)-(4, 3) is clear of a pivot down and is hit by backing out.
    for (const Case& c : {
             Case{"straight on, car alongside above", t.interior(centre, 0, 0), at(3, 2, 0), false},
             Case{"straight on, car alongside below", t.interior(centre, 0, 0), at(4, 4, 2), false},
             Case{"straight on, car on the cell behind", t.interior(centre, 0, 0), at(1, 3, 1), true},
             Case{"turning down, car on the outer side", t.interior(centre, 0, 1), at(3, 2, 0), true},
             Case{"turning down, car on the inner corner", t.interior(centre, 0, 1), at(2, 4, 1), true},
             Case{"turning down, car two rows up", t.interior(centre, 0, 1), at(3, 1, 0), false},
             Case{"pivoting down on the head, car behind the head", t.first(at(3, 3, 0), false, 1), at(3, 2, 0), true},
             Case{"pivoting down on the head, car ahead", t.first(at(3, 3, 0), false, 1), at(5, 3, 0), false},
             Case{"backing out, car nose to tail ahead", t.first(at(3, 3, 0), true, 2), at(5, 3, 0), true},
             Case{"driving on, car nose to tail behind", t.first(at(3, 3, 0), false, 0), at(1, 3, 0), false},
         }) {
        EXPECT_EQ(touches(c.piece, c.other), c.touch) << c.what;
    }
}

// The planner tests drives piece by piece against the table; the full sweep of the finished
// path must agree, or a table index is wrong.
TEST(PathPlanner, EveryPlannedPathPassesTheFullSweep) {
    Prng rng(5);
    int paths = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const int n = 6 + static_cast<int>(rng.below(3));
        const SweepTable& t = SweepTable::forGrid(n);
        const BitGrid& g = t.grid();
        // One moving car, a spot, and a few resting cars on cells the path may not use.
        int moving = -1;
        while (moving < 0) {
            const int p = static_cast<int>(rng.below(static_cast<std::uint32_t>(g.cellCount() * 4)));
            // A placement is the head's cell times 4 plus the facing, so p / 4 and p % 4 take it
            // apart. An invalid draw is thrown away, since the body cell worked out below must
            // exist.
            if (t.isValidPlacement(p)) moving = p;
        }
        const int head = moving / 4;
        const int body = g.step(head, (moving % 4 + 2) % 4);
        Mask taken = BitGrid::bit(head) | BitGrid::bit(body);
        std::vector<int> others;
        // Draws again until four cars stand clear of the moving car and of each other; a set of
        // overlapping cars would make the sweep's answer meaningless.
        while (others.size() < 4) {
            const int p = static_cast<int>(rng.below(static_cast<std::uint32_t>(g.cellCount() * 4)));
            if (!t.isValidPlacement(p)) continue;
            const Mask m = BitGrid::bit(p / 4) | BitGrid::bit(g.step(p / 4, (p % 4 + 2) % 4));
            if (m & taken) continue;
            taken |= m;
            others.push_back(p);
        }
        int spotA = -1, spotB = -1;
        // Looks for two neighbouring free cells. If 200 tries find none, both stay -1 and the
        // trial runs without a spot.
        for (int tries = 0; tries < 200 && spotA < 0; ++tries) {
            const int a = static_cast<int>(rng.below(static_cast<std::uint32_t>(g.cellCount())));
            const int b = g.step(a, static_cast<int>(rng.below(4)));
            if (b >= 0 && !((BitGrid::bit(a) | BitGrid::bit(b)) & taken)) {
                spotA = a;
                spotB = b;
            }
        }
        PathPlanner planner(t);
        PathPlanner::Query q;
        q.placement = moving;
        // The spot is left out of the passable cells and handed over separately.
        q.passable = g.all() & ~taken & ~(spotA >= 0 ? BitGrid::bit(spotA) | BitGrid::bit(spotB) : 0);
        q.spotA = spotA;
        q.spotB = spotB;
        for (int o : others) addPlacement(q.others, o);
        planner.plan(q);
        std::vector<std::vector<int>> found;
        for (int p : planner.reachedStops()) found.push_back(planner.stopPath(p));
        // A negative cost means no way to park, so that path is not asked for.
        for (int k = 0; k < 2; ++k)
            if (planner.parkCost(k) >= 0) found.push_back(planner.parkPath(k));
        for (const std::vector<int>& cells : found) {
            std::vector<Cell> path;
            for (int c : cells) path.push_back(g.cellAt(c));
            // This has to stop the test, because path[0] is read next.
            ASSERT_GE(path.size(), 2u);
            EXPECT_TRUE(path[0] == g.cellAt(head) || path[0] == g.cellAt(body)) << "trial " << trial;
            for (std::size_t k = 1; k < path.size(); ++k)
                EXPECT_TRUE(areAdjacent(path[k - 1], path[k])) << "trial " << trial;
            EXPECT_FALSE(t.pathTouches(moving, path, others)) << "trial " << trial << ", a path of " << path.size();
            ++paths;
        }
    }
    // A planner that found no paths would pass every check above, so the sample must hold an
    // average of more than 12 a trial.
    EXPECT_GT(paths, 500);
}

}  // namespace
}  // namespace zembra::levelgen
