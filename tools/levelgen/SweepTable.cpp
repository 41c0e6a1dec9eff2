/*
 * Drives are tested against resting cars by sampling: a curve piece becomes a row of poses, a pose
 * becomes a grown crash box, and the boxes are compared with the rest boxes of valid placements.
 * The constructor does this in advance for the pieces that three consecutive cells, or a car's
 * start, can produce, and stores the resulting bit sets under the keys that the header's lookups
 * compute. rest_ has to be filled before the first conflictsOf call, which reads it. sweepHits
 * runs the same sampling over one complete path, giving a direct answer to hold against the table.
 */
#include "levelgen/SweepTable.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "board/BoardModel.h"

namespace zembra::levelgen {

namespace {

constexpr double SAMPLE_SPACING = 1.0;  // board units between tested poses

Point mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

SoftBezierPath::Piece piece(Point from, Point control, Point to) { return {from, control, to, 0, {}}; }

// A car's pose on the drive curve: where its head is and which way it faces.
struct Pose {
    Point position;
    double headingDeg = 0;
};

// Poses along one piece of the game's drive curve, never more than `spacing` units apart, both
// ends included. Where the curve has no direction (a control point on an end) the car already
// faces the way the rest of the piece goes.
std::vector<Pose> posesAlong(const SoftBezierPath::Piece& p, double spacing) {
    // The two legs through the control point are never shorter than the curve, so their sum errs
    // towards more steps. Legs of 30 and 30 at spacing 1 give 60 steps and 61 poses; a very short
    // piece still gets 8 steps.
    const double roughLength = distance(p.from, p.control) + distance(p.control, p.to);
    const int steps = std::max(8, static_cast<int>(std::ceil(roughLength / std::max(spacing, 0.05))));
    // The derivative vanishes at an end that coincides with the control point. The start pieces of
    // a car touched on its head are like that, as from and control are both the head centre. If
    // all three points coincide, the fallback is zero too and atan2 gives heading 0.
    const Point fallback = distance(p.control, p.to) > 1e-9 ? Point{p.to.x - p.control.x, p.to.y - p.control.y}
                                                            : Point{p.control.x - p.from.x, p.control.y - p.from.y};
    std::vector<Pose> poses;
    poses.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        Point d = p.derivative(t);
        if (std::hypot(d.x, d.y) < 1e-9) d = fallback;
        poses.push_back({p.at(t), std::atan2(d.y, d.x) * 180.0 / M_PI});
    }
    return poses;
}

// The game's crash box at a pose, grown by the margin on every side. The box is scaled before it
// is turned, so the sweep's figures stay those the shipped levels were made with.
Rect crashBox(const Pose& pose, double cellScale, double margin) {
    const Rect& car = BoardModel::CAR_BOX;
    const Rect local{car.x * cellScale, car.y * cellScale, car.width * cellScale, car.height * cellScale};
    const Rect box = Matrix::fromTransform(pose.position.x, pose.position.y, 1, 1, pose.headingDeg).apply(local);
    // Added after the turn, the margin is the same number of board units on each side whatever the
    // heading.
    return {box.x - margin, box.y - margin, box.width + 2 * margin, box.height + 2 * margin};
}

}  // namespace

// Raising the comfort margin to at least the crash margin keeps the close box from ever being the
// smaller one, which conflictsOf relies on when it shrinks one into the other.
SweepTable::SweepTable(int gridSize, double margin, double comfortMargin)
    : grid_(gridSize),
      margin_(margin),
      comfortMargin_(std::max(margin, comfortMargin)),
      scale_(cellSide(grid_.size()) / REFERENCE_CELL) {
    const int cells = grid_.cellCount();
    const int placements = cells * 4;
    rest_.resize(static_cast<std::size_t>(placements));
    for (int p = 0; p < placements; ++p)
        rest_[static_cast<std::size_t>(p)] = crashBox({centre(p / 4), 90.0 * (p % 4)}, scale_, 0);

    // Combinations skipped by the loops keep empty sets, which read as no conflict. A lookup
    // therefore says nothing about whether the move itself is possible.
    interior_.assign(static_cast<std::size_t>(cells * 16), PieceConflicts{});
    last_.assign(static_cast<std::size_t>(cells * 16), PieceConflicts{});
    for (int c = 0; c < cells; ++c) {
        for (int in = 0; in < 4; ++in) {
            // The angle in points from prev to c, so prev lies the opposite way: for in = 0 it is
            // the neighbour in direction 2.
            const int prev = grid_.step(c, (in + 2) % 4);
            if (prev < 0) continue;
            for (int out = 0; out < 4; ++out) {
                const int next = grid_.step(c, out);
                if (next < 0 || next == prev) continue;
                const Point a = mid(centre(prev), centre(c));
                interior_[key3(c, in, out)] = conflictsOf(piece(a, centre(c), mid(centre(c), centre(next))));
                last_[key3(c, in, out)] = conflictsOf(piece(a, centre(c), centre(next)));
            }
        }
    }
    first_.assign(static_cast<std::size_t>(placements * 8), PieceConflicts{});
    single_.assign(static_cast<std::size_t>(placements * 8), PieceConflicts{});
    for (int p = 0; p < placements; ++p) {
        if (!isValidPlacement(p)) continue;
        const int head = p / 4;
        const int body = grid_.step(head, (p % 4 + 2) % 4);
        for (bool fromBody : {false, true}) {
            const int s = fromBody ? body : head;
            for (int out = 0; out < 4; ++out) {
                const int next = grid_.step(s, out);
                // Stepping from the head onto the body, or the reverse, stays on the car's own
                // cells, so no start piece is built for it.
                if (next < 0 || next == head || next == body) continue;
                first_[keyStart(p, fromBody, out)] = conflictsOf(piece(centre(head), centre(s), mid(centre(s), centre(next))));
                single_[keyStart(p, fromBody, out)] = conflictsOf(piece(centre(head), centre(s), centre(next)));
            }
        }
    }
}

// Sizes out of range share the table of the nearest allowed size. The lock is held while a table
// is built, so a second caller waits instead of building its own, and a filled slot is not
// replaced, which keeps the returned reference valid.
const SweepTable& SweepTable::forGrid(int gridSize) {
    static std::mutex mutex;
    static std::array<std::unique_ptr<SweepTable>, MAX_GRID + 1> tables;
    const int n = std::clamp(gridSize, MIN_GRID, MAX_GRID);
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = tables[static_cast<std::size_t>(n)];
    if (!slot) slot = std::make_unique<SweepTable>(n, DEFAULT_MARGIN, COMFORT_MARGIN);
    return *slot;
}

// The body lies one step behind the facing. Placement 5 is head cell 1 facing 1, so its body is
// the neighbour in direction 3.
bool SweepTable::isValidPlacement(int p) const {
    if (p < 0 || p >= grid_.cellCount() * 4) return false;
    return grid_.step(p / 4, (p % 4 + 2) % 4) >= 0;
}

Rect SweepTable::restBox(int p) const {
    if (p < 0 || p >= static_cast<int>(rest_.size())) return {};
    return rest_[static_cast<std::size_t>(p)];
}

Point SweepTable::centre(int cell) const { return cellCentre(grid_.size(), grid_.cellAt(cell)); }

// A placement hit by the strict box is also in close, since that box lies inside the wider one.
// The sets cover every valid placement, even those on the moving car's own cells, so a caller
// should compare them with the other cars only.
PieceConflicts SweepTable::conflictsOf(const SoftBezierPath::Piece& segment) const {
    std::vector<Rect> boxes;
    Rect bound;
    for (const Pose& pose : posesAlong(segment, SAMPLE_SPACING)) {
        boxes.push_back(crashBox(pose, scale_, comfortMargin_));
        bound = bound.united(boxes.back());
    }
    const double shrink = comfortMargin_ - margin_;
    PieceConflicts hits;
    for (int p = 0; p < static_cast<int>(rest_.size()); ++p) {
        if (!isValidPlacement(p)) continue;
        const Rect& rest = rest_[static_cast<std::size_t>(p)];
        // One test against the union of the boxes drops distant placements before the box-by-box
        // loop.
        if (!rest.intersects(bound)) continue;
        for (const Rect& b : boxes) {
            if (!b.intersects(rest)) continue;
            addPlacement(hits.close, p);
            // With margins 5 and 12 this pulls each side in by 7, leaving the box as grown by 5.
            // The search goes on after a merely close hit, because a later pose may still touch.
            const Rect strict{b.x + shrink, b.y + shrink, b.width - 2 * shrink, b.height - 2 * shrink};
            if (strict.intersects(rest)) {
                addPlacement(hits.touch, p);
                break;
            }
        }
    }
    return hits;
}

bool SweepTable::pathTouches(int placement, const std::vector<Cell>& path, const std::vector<int>& others) const {
    return sweepHits(placement, path, others, margin_);
}

// A path that touches a car also counts as passing close, because the comfort margin is never
// below the crash margin.
bool SweepTable::pathPassesClose(int placement, const std::vector<Cell>& path, const std::vector<int>& others) const {
    return sweepHits(placement, path, others, comfortMargin_);
}

bool SweepTable::sweepHits(int placement, const std::vector<Cell>& path, const std::vector<int>& others,
                           double margin) const {
    if (!isValidPlacement(placement) || path.size() < 2) return false;
    std::vector<Point> points;
    for (const Cell& c : path) points.push_back(cellCentre(grid_.size(), c));
    // The game's own drive curve from the car's head through the path's cell centres.
    const SoftBezierPath curve(centre(placement / 4), points);
    for (const SoftBezierPath::Piece& seg : curve.pieces()) {
        for (const Pose& pose : posesAlong(seg, SAMPLE_SPACING)) {
            const Rect box = crashBox(pose, scale_, margin);
            for (int o : others)
                if (box.intersects(restBox(o))) return true;
        }
    }
    return false;
}

}  // namespace zembra::levelgen
