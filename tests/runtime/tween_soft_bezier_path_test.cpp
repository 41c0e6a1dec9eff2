/*
 * Pins down the geometry of a smoothed path: the start and the given points become curve pieces
 * that join at the midpoints between neighbouring points, and sampleAt turns a fraction of the
 * total length into a position and an optional heading. Each test builds its paths from the shared
 * start and a list of points and then only reads them. Headings are in degrees with y pointing
 * down the screen, so 0 is right and 90 is down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "runtime/tween/SoftBezierPath.h"

namespace zembra {
namespace {

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
Point mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

std::string show(const std::vector<Point>& pts) {
    std::string s;
    for (const Point& p : pts) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

// Cell-centre paths of a 7 x 7 board, as the board hands them over.
const std::vector<std::vector<Point>> CELL_PATHS = {
    {{90, 30}},
    {{90, 30}, {150, 30}},
    {{90, 30}, {150, 30}, {150, 90}},
    {{90, 30}, {150, 30}, {150, 90}, {150, 150}, {90, 150}, {90, 210}},
    {{30, 90}, {30, 150}, {90, 150}, {150, 150}, {150, 90}, {150, 30}, {210, 30}},
};
const Point START{30, 30};

TEST(SoftBezierPath, EndsExactlyOnTheLastPoint) {
    for (const auto& pts : CELL_PATHS) {
        const SoftBezierPath path(START, pts);
        // Both ends are compared exactly, not within a tolerance, so rounding in the summed
        // lengths must not leave the path a hair off its last point.
        EXPECT_EQ(path.sampleAt(1).position, pts.back()) << show(pts);
        EXPECT_EQ(path.sampleAt(0).position, START) << show(pts);
    }
}

TEST(SoftBezierPath, PassesThroughTheMidpointsOfConsecutiveControls) {
    for (const auto& pts : CELL_PATHS) {
        if (pts.size() < 3) continue;
        const SoftBezierPath path(START, pts);
        // The first point is only a control and the last only an end, hence one piece fewer than
        // points: (90,30), (150,30), (150,90) give one piece from the start to (120,30) and one
        // from there to (150,90).
        ASSERT_EQ(path.pieces().size(), pts.size() - 1) << show(pts);
        // Piece k ends where the curve crosses mid(p(k+1), p(k+2)), with p(k+1) as its control.
        for (std::size_t k = 0; k + 2 < pts.size(); ++k) {
            const auto& piece = path.pieces()[k];
            EXPECT_EQ(piece.control, pts[k]) << show(pts) << " piece " << k;
            // sampleAt takes a share of the whole length, so the distance at which the piece ends
            // is divided by the length of the path.
            const double at = (piece.startLength + piece.length()) / path.length();
            EXPECT_LT(distance(path.sampleAt(at).position, mid(pts[k], pts[k + 1])), 1e-9)
                << show(pts) << " midpoint " << k;
        }
        EXPECT_EQ(path.pieces().back().control, pts[pts.size() - 2]) << show(pts);
    }
}

TEST(SoftBezierPath, OnePointIsAStraightLineAndTwoAreOneCurve) {
    const SoftBezierPath line(START, {{150, 90}});
    for (double f : {0.25, 0.5, 0.75}) {
        // A single point leaves nothing to round off: at 0.25 of the way to (150, 90), x is 30 +
        // 30 = 60 and y is 30 + 15 = 45.
        const Point p = line.sampleAt(f).position;
        EXPECT_NEAR(p.x, 30 + 120 * f, 1e-9) << "fraction " << f;
        EXPECT_NEAR(p.y, 30 + 60 * f, 1e-9) << "fraction " << f;
    }
    EXPECT_NEAR(line.length(), std::hypot(120, 60), 1e-9);

    const SoftBezierPath curve(START, {{90, 30}, {90, 90}});
    ASSERT_EQ(curve.pieces().size(), 1u);
    EXPECT_EQ(curve.pieces()[0].control, (Point{90, 30}));
    EXPECT_EQ(curve.pieces()[0].to, (Point{90, 90}));
}

TEST(SoftBezierPath, EqualFractionsAreEqualDistancesAlongTheCurve) {
    const auto& pts = CELL_PATHS[4];
    const SoftBezierPath path(START, pts);
    // Measure the real curve finely, independent of the path's own table.
    const int STEPS = 50;
    std::vector<double> steps;
    Point prev = path.sampleAt(0).position;
    for (int i = 1; i <= STEPS; ++i) {
        const double f0 = static_cast<double>(i - 1) / STEPS;
        double acc = 0;
        for (int j = 1; j <= 40; ++j) {
            const Point q = path.sampleAt(f0 + (1.0 / STEPS) * j / 40).position;
            // prev carries over from one step to the next, so the 50 * 40 = 2000 short chords join
            // up without gaps. Chords come out slightly shorter than the arc, which the tolerance
            // of 1% below absorbs.
            acc += distance(prev, q);
            prev = q;
        }
        steps.push_back(acc);
    }
    const double expected = path.length() / STEPS;
    for (int i = 0; i < STEPS; ++i) {
        EXPECT_NEAR(steps[static_cast<std::size_t>(i)], expected, expected * 0.01) << "step " << i;
    }
}

TEST(SoftBezierPath, HeadingFollowsTheDirectionOfTravel) {
    struct Case { const char* what; std::vector<Point> pts; double fraction; double want; };
    const Case cases[] = {
        {"right", {{90, 30}, {150, 30}}, 0.5, 0},
        {"down", {{30, 90}, {30, 150}}, 0.5, 90},
        {"left", {{-30, 30}, {-90, 30}}, 0.5, 180},
        {"up", {{30, -30}, {30, -90}}, 0.5, -90},
        {"turning right then down, at the end", {{90, 30}, {150, 30}, {150, 90}}, 1, 90},
        {"turning down then left, at the end", {{30, 90}, {30, 150}, {-30, 150}}, 1, 180},
        {"diagonal line", {{90, 90}}, 0.5, 45},
    };
    for (const Case& c : cases) {
        const auto h = SoftBezierPath(START, c.pts).sampleAt(c.fraction).headingDegrees;
        // Has to be an ASSERT: the next line dereferences the optional. At fraction 1 the heading
        // is that of the line from the last control to the end, so (150,30) to (150,90) gives 90.
        ASSERT_TRUE(h.has_value()) << c.what;
        EXPECT_NEAR(*h, c.want, 1e-9) << c.what;
    }
    // Axis headings are exact, so a snap by rotation / 90 cannot fall one quarter short.
    EXPECT_EQ(*SoftBezierPath(START, {{90, 30}, {90, 90}}).sampleAt(1).headingDegrees, 90.0);
}

TEST(SoftBezierPath, DegenerateInputStaysPutWithoutAHeading) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const SoftBezierPath none(START, {});
    EXPECT_EQ(none.sampleAt(0.5).position, START);
    EXPECT_FALSE(none.sampleAt(0.5).headingDegrees);

    const SoftBezierPath still(START, {START, START});
    // With every point on the start there is no direction to report. The heading is then absent
    // rather than 0, because 0 would mean facing right.
    EXPECT_EQ(still.length(), 0);
    EXPECT_EQ(still.sampleAt(1).position, START);
    EXPECT_FALSE(still.sampleAt(0.5).headingDegrees);

    // A point that is not a number is left out; the rest of the path still holds.
    const SoftBezierPath holed(START, {{nan, 30}, {90, 30}});
    EXPECT_EQ(holed.sampleAt(1).position, (Point{90, 30}));
    EXPECT_EQ(*holed.sampleAt(0.5).headingDegrees, 0.0);
}

// A curve whose control sits on its end still points the way near the end.
TEST(SoftBezierPath, CuspFallsBackToTheChord) {
    // The control equals the end, so the curve's derivative there, twice the end minus the
    // control, is zero and gives no angle. The line from the start (30,30) to (90,30) supplies the
    // 0 instead.
    const SoftBezierPath path(START, {{90, 30}, {90, 30}});
    const auto h = path.sampleAt(1).headingDegrees;
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(*h, 0.0);
}

}  // namespace
}  // namespace zembra
