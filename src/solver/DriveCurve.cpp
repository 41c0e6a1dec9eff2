/*
 * Builds a smooth curve from a list of path points, turns it into poses and puts an axis-aligned
 * box around a car at a pose. The output of chain feeds sample one segment at a time, and each
 * pose from there can go to crashBox. No state is kept between calls, and all distances are in the
 * units of the points passed in.
 */
#include "solver/DriveCurve.h"

#include <algorithm>
#include <cmath>

#include "board/GridCar.h"

namespace zembra::levelgen {

namespace {

// The game's own crash box (a car's hitCar), at 60-unit cells.
constexpr double BOX_BACK = GridCar::HIT_LEFT;
constexpr double BOX_FRONT = GridCar::HIT_LEFT + GridCar::HIT_WIDTH;
constexpr double BOX_HALF_WIDTH = GridCar::HIT_HEIGHT / 2;
static_assert(GridCar::HIT_TOP == -GridCar::HIT_HEIGHT / 2, "the crash box is centred across the car");

Point midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

// Gives one segment fewer than there are points, and none for fewer than two. Points A, B, C, D
// give (start, A, AB), (AB, B, BC) and (BC, C, D), where AB is a midpoint. Neighbouring segments
// meet on the line between their controls, so the heading does not jump at a join.
std::vector<CurveSegment> DriveCurve::chain(Point start, const std::vector<Point>& points) {
    std::vector<CurveSegment> out;
    const std::size_t n = points.size();
    if (n < 2) return out;
    if (n == 2) {
        out.push_back({start, points[0], points[1]});
        return out;
    }
    out.push_back({start, points[0], midpoint(points[0], points[1])});
    for (std::size_t k = 1; k + 2 < n; ++k)
        out.push_back({midpoint(points[k - 1], points[k]), points[k], midpoint(points[k], points[k + 1])});
    out.push_back({midpoint(points[n - 3], points[n - 2]), points[n - 2], points[n - 1]});
    return out;
}

std::vector<Pose> DriveCurve::sample(const CurveSegment& s, double spacing) {
    const double roughLength = distance(s.from, s.control) + distance(s.control, s.to);
    // The two control legs together are never shorter than the curve. Legs of 60 and 60 at spacing
    // 4 give 30 steps, so 31 poses. The floor of 0.05 keeps a zero spacing from dividing by zero.
    const int steps = std::max(8, static_cast<int>(std::ceil(roughLength / std::max(spacing, 0.05))));
    // Where the curve has no direction (a control point on an end) the car already faces the
    // way the rest of the segment goes.
    const Point fallback = distance(s.control, s.to) > 1e-9 ? Point{s.to.x - s.control.x, s.to.y - s.control.y}
                                                            : Point{s.control.x - s.from.x, s.control.y - s.from.y};
    std::vector<Pose> poses;
    poses.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double u = 1 - t;
        const Point p{u * u * s.from.x + 2 * u * t * s.control.x + t * t * s.to.x,
                      u * u * s.from.y + 2 * u * t * s.control.y + t * t * s.to.y};
        Point d{2 * u * (s.control.x - s.from.x) + 2 * t * (s.to.x - s.control.x),
                2 * u * (s.control.y - s.from.y) + 2 * t * (s.to.y - s.control.y)};
        if (std::hypot(d.x, d.y) < 1e-9) d = fallback;
        poses.push_back({p, std::atan2(d.y, d.x) * 180.0 / M_PI});
    }
    return poses;
}

Rect DriveCurve::crashBox(const Pose& pose, double cellScale, double margin) {
    const Rect local{BOX_BACK * cellScale, -BOX_HALF_WIDTH * cellScale, (BOX_FRONT - BOX_BACK) * cellScale,
                     2 * BOX_HALF_WIDTH * cellScale};
    // The margin is added after the turn and is not scaled with the cell. At scale 1 the box is
    // 100 by 36 when straight and about 96 by 96 at 45 degrees.
    const Rect box = Matrix::fromTransform(pose.position.x, pose.position.y, 1, 1, pose.headingDeg).apply(local);
    return {box.x - margin, box.y - margin, box.width + 2 * margin, box.height + 2 * margin};
}

}  // namespace zembra::levelgen
