// The smooth curve a car drives: a chain of quadratic Bézier pieces through the midpoints of the
// given points, so the curve rounds every corner of a cell path and still ends exactly on the
// last point. Positions are looked up by the fraction of the total length travelled (through a
// length table per piece), which is what makes a car move at an even speed whatever the shape.
#pragma once

#include <optional>
#include <vector>

#include "runtime/display/Geometry.h"

namespace zembra {

class SoftBezierPath {
public:
    // Length-table resolution per piece: enough for an arc-length error far below 1 %.
    static constexpr int SAMPLES_PER_PIECE = 64;

    struct Piece {
        Point from, control, to;
        double startLength = 0;          // length of the path before this piece
        std::vector<double> lengths;     // length from `from` at each of the samples 0..N
        double length() const { return lengths.empty() ? 0 : lengths.back(); }
        Point at(double t) const;
        Point derivative(double t) const;
    };

    struct Sample {
        Point position;
        std::optional<double> headingDegrees;   // none where the curve has no direction
    };

    // With no points the path is the start alone; with one it is the straight line to it.
    // Points that are not finite numbers are left out.
    SoftBezierPath(Point start, const std::vector<Point>& points);

    double length() const { return totalLength_; }
    Point start() const { return start_; }
    Point end() const { return end_; }
    const std::vector<Piece>& pieces() const { return pieces_; }

    // Fraction 0..1 of the total length; 1 gives exactly the last point.
    Sample sampleAt(double fraction) const;

    // Degrees of a direction with y down: 0 = +x, 90 = +y, in (-180, 180]. Axis directions come
    // out exact, so rotation / 90 snaps reliably; a zero vector has none.
    static std::optional<double> headingOf(double dx, double dy);

private:
    void addPiece(Point from, Point control, Point to);

    Point start_;
    Point end_;
    std::vector<Piece> pieces_;
    double totalLength_ = 0;
};

}  // namespace zembra
