// The geometry of one board: a square grid of n x n cells laid over a board area of 420 x 420
// board units, and the conversions between cells and board points. It is a plain value: each
// board (and each copy of a board a solver tries) holds its own. Piece art is drawn for 60-unit
// cells and scaled by artScale(), which keeps a two-cell car exactly two cells long on any grid.
#pragma once

#include "board/Cell.h"
#include "runtime/display/Geometry.h"

namespace zembra {

class BoardGeometry {
public:
    static constexpr int DEFAULT_GRID_SIZE = 7;
    static constexpr int BOARD_SIDE = 420;
    static constexpr int ART_CELL = 60;

    // Sizes below 1 cannot be laid out; they fall back to the 7 x 7 grid (the level catalogue
    // has already logged the bad value by then).
    explicit BoardGeometry(int n = DEFAULT_GRID_SIZE);

    int cells() const { return cells_; }
    double cellSide() const { return side_; }
    double artScale() const { return side_ / ART_CELL; }

    // Centre of a cell in board units.
    Point centre(int i, int j) const { return {i * side_ + side_ / 2, j * side_ + side_ / 2}; }
    Point centre(Cell cell) const { return centre(cell.x, cell.y); }

    // The cell holding a board point: the nearest integer to (x - side / 2) / side with a
    // halfway value going up, i.e. a point on a border belongs to the cell right of or below it.
    // No clamping: points off the board give cells outside the grid. A coordinate that is not a
    // number gives -1; one too far away for an int saturates at +-1e9.
    Cell cellAt(double x, double y) const { return {nearestCell(x, side_), nearestCell(y, side_)}; }
    Cell cellAt(Point p) const { return cellAt(p.x, p.y); }
    // Snaps a board point to the centre of the cell holding it.
    Point snap(double x, double y) const { return centre(cellAt(x, y)); }
    Point snap(Point p) const { return snap(p.x, p.y); }

    bool contains(Cell cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < cells_ && cell.y < cells_; }

    // Where a piece whose head is in this cell is drawn: the centre with its fraction cut toward
    // zero, as the piece's integer position.
    Point restPoint(Cell head) const;

    static int nearestCell(double offset, double cellSide);

    // Step from one occupied cell of a piece to the next, away from its facing direction:
    // angle 0 (-1, 0), 1 (0, -1), 2 (+1, 0), 3 (0, +1). Angles outside 0..3 are taken modulo 4.
    static Cell trailingStep(int angle);
    // An angle folded into 0..3.
    static int normalizeAngle(int angle);

    friend bool operator==(const BoardGeometry&, const BoardGeometry&) = default;

private:
    int cells_ = DEFAULT_GRID_SIZE;
    double side_ = static_cast<double>(BOARD_SIDE) / DEFAULT_GRID_SIZE;
};

}  // namespace zembra
