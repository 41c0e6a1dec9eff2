#include "board/BoardGeometry.h"

#include <cmath>

namespace zembra {

namespace {
constexpr double SATURATE_CELL = 1e9;
}

BoardGeometry::BoardGeometry(int n) {
    if (n < 1) n = DEFAULT_GRID_SIZE;
    cells_ = n;
    side_ = static_cast<double>(BOARD_SIDE) / n;
}

Point BoardGeometry::restPoint(Cell head) const {
    const Point c = centre(head);
    return {std::trunc(c.x), std::trunc(c.y)};
}

int BoardGeometry::nearestCell(double offset, double cellSide) {
    if (!std::isfinite(offset)) return -1;
    // floor(v + 0.5) is "nearest, halfway up"; computed on (offset - side/2) / side so a point
    // exactly on a border lands on the right-hand / lower cell.
    double v = std::floor((offset - cellSide / 2) / cellSide + 0.5);
    if (v > SATURATE_CELL) v = SATURATE_CELL;
    if (v < -SATURATE_CELL) v = -SATURATE_CELL;
    return static_cast<int>(v);
}

int BoardGeometry::normalizeAngle(int angle) {
    const int a = angle % 4;
    return a < 0 ? a + 4 : a;
}

Cell BoardGeometry::trailingStep(int angle) {
    switch (normalizeAngle(angle)) {
        case 1: return {0, -1};
        case 2: return {1, 0};
        case 3: return {0, 1};
        default: return {-1, 0};
    }
}

}  // namespace zembra
