// The curve a car drives through its path and the crash box it carries along it. The game
// chains soft quadratic segments through the cell centres (from the car's head, with the first
// path point as control, then midpoint to midpoint with each cell centre as control, the last
// one ending on the final centre) and turns the car with the direction of travel. The crash box
// sits inside the car body: x in [-80, 20], y in [-18, 18] around the head-cell centre in
// 60-unit art facing +x, scaled with the cell and tested as an axis-aligned box, so a car that
// is half-way through a turn tests a fatter box than either of its straight poses.
#pragma once

#include <vector>

#include "runtime/display/Geometry.h"

namespace zembra::levelgen {

struct CurveSegment {
    Point from;
    Point control;
    Point to;
};

struct Pose {
    Point position;
    double headingDeg = 0;  // 0 right, 90 down
};

class DriveCurve {
public:
    // The segment chain from the car's position through path points (at least two).
    static std::vector<CurveSegment> chain(Point start, const std::vector<Point>& points);
    // Poses along one segment, never more than `spacing` units apart, both ends included.
    static std::vector<Pose> sample(const CurveSegment& segment, double spacing);
    // The axis-aligned crash box at a pose; cellScale is the cell side / 60 and margin grows
    // the box on every side.
    static Rect crashBox(const Pose& pose, double cellScale, double margin);
};

}  // namespace zembra::levelgen
