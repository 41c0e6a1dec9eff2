#include "runtime/tween/SoftBezierPath.h"

#include <algorithm>
#include <cmath>

namespace zembra {

namespace {

Point midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

bool isFinitePoint(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Derivatives this small are rounding noise at a cusp, not a direction.
constexpr double MIN_DIRECTION = 1e-9;

}  // namespace

Point SoftBezierPath::Piece::at(double t) const {
    const double u = 1 - t;
    return {u * u * from.x + 2 * u * t * control.x + t * t * to.x,
            u * u * from.y + 2 * u * t * control.y + t * t * to.y};
}

Point SoftBezierPath::Piece::derivative(double t) const {
    const double u = 1 - t;
    return {2 * u * (control.x - from.x) + 2 * t * (to.x - control.x),
            2 * u * (control.y - from.y) + 2 * t * (to.y - control.y)};
}

SoftBezierPath::SoftBezierPath(Point start, const std::vector<Point>& points)
    : start_(isFinitePoint(start) ? start : Point{}), end_(start_) {
    std::vector<Point> p;
    p.reserve(points.size());
    for (const Point& q : points) {
        if (isFinitePoint(q)) p.push_back(q);
    }
    const std::size_t n = p.size();
    if (n == 0) return;
    end_ = p.back();
    if (n == 1) {
        // A control halfway along makes the quadratic an evenly parametrised straight line.
        addPiece(start_, midpoint(start_, p[0]), p[0]);
        return;
    }
    if (n == 2) {
        addPiece(start_, p[0], p[1]);
        return;
    }
    // From the start around p1 to the first midpoint, then from midpoint to midpoint around each
    // inner point, and at last around p(n-1) onto pn itself.
    addPiece(start_, p[0], midpoint(p[0], p[1]));
    for (std::size_t k = 1; k + 2 < n; ++k) {
        addPiece(midpoint(p[k - 1], p[k]), p[k], midpoint(p[k], p[k + 1]));
    }
    addPiece(midpoint(p[n - 3], p[n - 2]), p[n - 2], p[n - 1]);
}

void SoftBezierPath::addPiece(Point from, Point control, Point to) {
    Piece piece{from, control, to, totalLength_, {}};
    piece.lengths.reserve(SAMPLES_PER_PIECE + 1);
    piece.lengths.push_back(0);
    Point prev = from;
    double acc = 0;
    for (int i = 1; i <= SAMPLES_PER_PIECE; ++i) {
        const Point q = piece.at(static_cast<double>(i) / SAMPLES_PER_PIECE);
        acc += std::hypot(q.x - prev.x, q.y - prev.y);
        piece.lengths.push_back(acc);
        prev = q;
    }
    totalLength_ += acc;
    pieces_.push_back(std::move(piece));
}

SoftBezierPath::Sample SoftBezierPath::sampleAt(double fraction) const {
    if (std::isnan(fraction)) fraction = 0;
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (pieces_.empty() || totalLength_ <= 0) {
        return {fraction >= 1 ? end_ : start_, std::nullopt};
    }
    const double distance = fraction * totalLength_;
    // The piece holding this distance: the last one starting at or before it that has a length.
    std::size_t i = 0;
    for (std::size_t k = 0; k < pieces_.size(); ++k) {
        if (pieces_[k].length() > 0 && pieces_[k].startLength <= distance) i = k;
    }
    const Piece& piece = pieces_[i];
    const double local = std::clamp(distance - piece.startLength, 0.0, piece.length());
    const auto& len = piece.lengths;
    const auto it = std::upper_bound(len.begin(), len.end(), local);
    const std::size_t j = it == len.end() ? len.size() - 1 : static_cast<std::size_t>(it - len.begin());
    double t = 1;
    if (j > 0) {
        const double span = len[j] - len[j - 1];
        const double within = span > 0 ? (local - len[j - 1]) / span : 0;
        t = (static_cast<double>(j - 1) + within) / SAMPLES_PER_PIECE;
    }
    t = std::clamp(t, 0.0, 1.0);

    Sample sample{fraction >= 1 ? end_ : piece.at(t), std::nullopt};
    const Point d = piece.derivative(t);
    if (std::hypot(d.x, d.y) > MIN_DIRECTION) {
        sample.headingDegrees = headingOf(d.x, d.y);
    } else {
        // A cusp where the control sits on an end: the chord still points the way.
        sample.headingDegrees = headingOf(piece.to.x - piece.from.x, piece.to.y - piece.from.y);
    }
    return sample;
}

std::optional<double> SoftBezierPath::headingOf(double dx, double dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
    if (dx == 0 && dy == 0) return std::nullopt;
    if (dy == 0) return dx > 0 ? 0.0 : 180.0;
    if (dx == 0) return dy > 0 ? 90.0 : -90.0;
    return std::atan2(dy, dx) * 180.0 / M_PI;
}

}  // namespace zembra
