// Which resting cars each piece of a drive would touch, worked out once per grid size. A drive
// is a chain of curve pieces, and each piece depends only on three consecutive path cells (or,
// at the start, on the car's own placement), so the path planner can test a whole candidate
// path against the other cars with a few 64-bit ANDs per step instead of sweeping boxes.
//
// A placement is a car at rest: head cell * 4 + the way it faces. Its crash box is the one the
// game tests; the moving car's box is grown by the margin so that a path passing a hair's
// breadth from another car, which the game's frame-by-frame test might or might not catch, is
// treated as a crash. A second, wider margin marks the pieces that pass close: allowed, but the
// planner avoids them where it can, so shipped solutions keep daylight at their turns.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "levelgen/BitGrid.h"
#include "runtime/tween/SoftBezierPath.h"

namespace zembra::levelgen {

// A set of placements, one bit each (an 8 x 8 grid has 256).
using PlacementSet = std::array<Mask, 4>;

inline bool overlaps(const PlacementSet& a, const PlacementSet& b) {
    return ((a[0] & b[0]) | (a[1] & b[1]) | (a[2] & b[2]) | (a[3] & b[3])) != 0;
}
inline void addPlacement(PlacementSet& set, int placement) {
    set[static_cast<std::size_t>(placement >> 6)] |= Mask{1} << (placement & 63);
}

// The cars one curve piece would touch, and those it would pass uncomfortably close to.
struct PieceConflicts {
    PlacementSet touch{};
    PlacementSet close{};
};

class SweepTable {
public:
    static constexpr double DEFAULT_MARGIN = 5.0;    // board units
    static constexpr double COMFORT_MARGIN = 12.0;

    SweepTable(int gridSize, double margin, double comfortMargin);
    // The table for a grid size with the default margins, built on first use and shared.
    static const SweepTable& forGrid(int gridSize);

    static int placement(int cell, int angle) { return cell * 4 + angle; }
    const BitGrid& grid() const { return grid_; }
    double margin() const { return margin_; }
    double cellScale() const { return scale_; }
    // False when the body cell of that placement lies off the grid.
    bool isValidPlacement(int placement) const;
    Rect restBox(int placement) const;

    // Path ... p, c, x ... seen from the midpoint of p-c, through c, to the midpoint of c-x
    // (in = angle of p->c, out = angle of c->x).
    const PieceConflicts& interior(int cell, int in, int out) const { return interior_[key3(cell, in, out)]; }
    // The last piece: from the midpoint of p-c through c to x itself, where the car stops.
    const PieceConflicts& last(int cell, int in, int out) const { return last_[key3(cell, in, out)]; }
    // The first piece from a car at `placement` touched on its head or body cell S, towards the
    // next cell S + out: to the midpoint of S and that cell (path continues) or to its centre
    // (a two-point path).
    const PieceConflicts& first(int placement, bool fromBody, int out) const {
        return first_[keyStart(placement, fromBody, out)];
    }
    const PieceConflicts& single(int placement, bool fromBody, int out) const {
        return single_[keyStart(placement, fromBody, out)];
    }

    // The full check the table stands for: does a drive from a car at `placement` through the
    // cell path touch any car resting at one of `others`? Used to audit finished solutions.
    bool pathTouches(int placement, const std::vector<Cell>& path, const std::vector<int>& others) const;
    // The same with the wider margin: the drive passes close to one of them.
    bool pathPassesClose(int placement, const std::vector<Cell>& path, const std::vector<int>& others) const;

private:
    static std::size_t key3(int cell, int in, int out) { return static_cast<std::size_t>((cell * 4 + in) * 4 + out); }
    static std::size_t keyStart(int placement, bool fromBody, int out) {
        return static_cast<std::size_t>((placement * 2 + (fromBody ? 1 : 0)) * 4 + out);
    }
    PieceConflicts conflictsOf(const SoftBezierPath::Piece& piece) const;
    bool sweepHits(int placement, const std::vector<Cell>& path, const std::vector<int>& others, double margin) const;
    Point centre(int cell) const;

    BitGrid grid_;
    double margin_;
    double comfortMargin_;
    double scale_;
    std::vector<Rect> rest_;
    std::vector<PieceConflicts> interior_;
    std::vector<PieceConflicts> last_;
    std::vector<PieceConflicts> first_;
    std::vector<PieceConflicts> single_;
};

}  // namespace zembra::levelgen
