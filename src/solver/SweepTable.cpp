/*
 * Works out in advance which resting cars a moving car would hit on each short piece of a drive,
 * so a path can be judged by joining pieces. The constructor cuts drives at the midpoints between
 * cells and has conflictsOf sample each piece against the resting boxes. sweepHits uses none of
 * those tables: it samples a whole path afresh, which makes it an independent check on them.
 * forGrid shares one table per grid size.
 */
#include "solver/SweepTable.h"

#include <algorithm>
#include <mutex>

namespace zembra::levelgen {

namespace {

constexpr double SAMPLE_SPACING = 1.0;  // board units between tested poses

Point mid(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

SweepTable::SweepTable(int gridSize, double margin, double comfortMargin)
    : grid_(gridSize),
      margin_(margin),
      comfortMargin_(std::max(margin, comfortMargin)),
      scale_(cellSide(grid_.size()) / REFERENCE_CELL) {
    const int cells = grid_.cellCount();
    const int placements = cells * 4;
    rest_.resize(static_cast<std::size_t>(placements));
    // A placement is the head's cell times 4 plus its quarter turns: 13 is cell 3 at 270 degrees.
    // Resting boxes get no margin, as the moving car's box carries it.
    for (int p = 0; p < placements; ++p)
        rest_[static_cast<std::size_t>(p)] = DriveCurve::crashBox({centre(p / 4), 90.0 * (p % 4)}, scale_, 0);

    interior_.assign(static_cast<std::size_t>(cells * 16), PieceConflicts{});
    last_.assign(static_cast<std::size_t>(cells * 16), PieceConflicts{});
    for (int c = 0; c < cells; ++c) {
        for (int in = 0; in < 4; ++in) {
            // `in` is the direction of travel into the cell, so the previous cell lies the
            // opposite way: entering in direction 1 means coming from direction 3.
            const int prev = grid_.step(c, (in + 2) % 4);
            if (prev < 0) continue;
            for (int out = 0; out < 4; ++out) {
                const int next = grid_.step(c, out);
                // Leaving the grid or turning straight back is no drive, and those entries stay
                // empty.
                if (next < 0 || next == prev) continue;
                const Point a = mid(centre(prev), centre(c));
                interior_[key3(c, in, out)] = conflictsOf({a, centre(c), mid(centre(c), centre(next))});
                last_[key3(c, in, out)] = conflictsOf({a, centre(c), centre(next)});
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
            // A drive can leave from the head's cell or go back through the body's cell, but the
            // curve starts at the head's centre in both cases.
            const int s = fromBody ? body : head;
            for (int out = 0; out < 4; ++out) {
                const int next = grid_.step(s, out);
                if (next < 0 || next == head || next == body) continue;
                // first_ stops at the midpoint, where an interior or last piece takes over;
                // single_ runs on to the next centre for a drive that ends there.
                first_[keyStart(p, fromBody, out)] = conflictsOf({centre(head), centre(s), mid(centre(s), centre(next))});
                single_[keyStart(p, fromBody, out)] = conflictsOf({centre(head), centre(s), centre(next)});
            }
        }
    }
}

const SweepTable& SweepTable::forGrid(int gridSize) {
    static std::mutex mutex;
    static std::array<std::unique_ptr<SweepTable>, MAX_GRID + 1> tables;
    const int n = std::clamp(gridSize, MIN_GRID, MAX_GRID);
    // Held while a table is built, so two threads never build the same size twice. A table is not
    // replaced once made, which keeps the returned reference good after the lock is released.
    std::lock_guard<std::mutex> lock(mutex);
    auto& slot = tables[static_cast<std::size_t>(n)];
    if (!slot) slot = std::make_unique<SweepTable>(n, DEFAULT_MARGIN, COMFORT_MARGIN);
    return *slot;
}

// The cell behind the head must be on the grid too, since a car covers both.
bool SweepTable::isValidPlacement(int p) const {
    if (p < 0 || p >= grid_.cellCount() * 4) return false;
    return grid_.step(p / 4, (p % 4 + 2) % 4) >= 0;
}

Rect SweepTable::restBox(int p) const {
    if (p < 0 || p >= static_cast<int>(rest_.size())) return {};
    return rest_[static_cast<std::size_t>(p)];
}

Point SweepTable::centre(int cell) const { return cellCentre(grid_.size(), grid_.cellAt(cell)); }

PieceConflicts SweepTable::conflictsOf(const CurveSegment& segment) const {
    std::vector<Rect> boxes;
    Rect bound;
    for (const Pose& pose : DriveCurve::sample(segment, SAMPLE_SPACING)) {
        boxes.push_back(DriveCurve::crashBox(pose, scale_, comfortMargin_));
        // The union of the boxes lets placements far from the piece be dropped with one test.
        bound = bound.united(boxes.back());
    }
    const double shrink = comfortMargin_ - margin_;
    PieceConflicts hits;
    for (int p = 0; p < static_cast<int>(rest_.size()); ++p) {
        if (!isValidPlacement(p)) continue;
        const Rect& rest = rest_[static_cast<std::size_t>(p)];
        if (!rest.intersects(bound)) continue;
        for (const Rect& b : boxes) {
            if (!b.intersects(rest)) continue;
            addPlacement(hits.close, p);
            // Taking the difference between the margins off each side tests the tighter one
            // without a second sampling: margins of 2 and 5 move each side in by 3.
            const Rect strict{b.x + shrink, b.y + shrink, b.width - 2 * shrink, b.height - 2 * shrink};
            if (strict.intersects(rest)) {
                addPlacement(hits.touch, p);
                // A touch is also close, so nothing more can be learned about this placement. A
                // hit that is only close goes on, as a later pose may touch.
                break;
            }
        }
    }
    return hits;
}

bool SweepTable::pathTouches(int placement, const std::vector<Cell>& path, const std::vector<int>& others) const {
    return sweepHits(placement, path, others, margin_);
}

bool SweepTable::pathPassesClose(int placement, const std::vector<Cell>& path, const std::vector<int>& others) const {
    return sweepHits(placement, path, others, comfortMargin_);
}

bool SweepTable::sweepHits(int placement, const std::vector<Cell>& path, const std::vector<int>& others,
                           double margin) const {
    // False here means nothing was tested, so a caller has to rule out short paths itself, as
    // solveTask does.
    if (!isValidPlacement(placement) || path.size() < 2) return false;
    std::vector<Point> points;
    for (const Cell& c : path) points.push_back(cellCentre(grid_.size(), c));
    for (const CurveSegment& seg : DriveCurve::chain(centre(placement / 4), points)) {
        for (const Pose& pose : DriveCurve::sample(seg, SAMPLE_SPACING)) {
            const Rect box = DriveCurve::crashBox(pose, scale_, margin);
            for (int o : others)
                if (box.intersects(restBox(o))) return true;
        }
    }
    return false;
}

}  // namespace zembra::levelgen
