/*
 * Converts between cells and board points using the static sizes that setGridSize derives from the
 * fixed board side, so the conversions follow the latest set-up.
 */
#include "board/GridCore.h"

#include <cmath>

namespace zembra {

namespace {
// Keeps the cast to int in range, since casting a double too large for an int is undefined.
constexpr double SATURATE_CELL = 1e9;
}

void GridCore::setGridSize(int n) {
    if (n < 1) n = DEFAULT_GRID_SIZE;
    mapW = mapH = n;
    // With n = 6 a cell is 420 / 6 = 70 units wide and 60-unit art is scaled by about 1.17.
    gridW = static_cast<double>(baseW) / n;
    gridH = static_cast<double>(baseH) / n;
    gridScaleRatio = gridW / baseGridW;
}

Point GridCore::mapToScreenOffset(int i, int j) {
    return {i * gridW + gridW / 2, j * gridH + gridH / 2};
}

Point GridCore::mapToScreenOffsetPoint(Cell cell) {
    return mapToScreenOffset(cell.x, cell.y);
}

// With 60-unit cells, offset 59 gives floor(0.98) = 0 and offset 60 gives floor(1.0) = 1.
int GridCore::nearestCell(double offset, double cellSide) {
    if (!std::isfinite(offset)) return -1;
    // floor(v + 0.5) is "nearest, halfway up"; computed on (offset - side/2) / side so a point
    // exactly on a border lands on the right-hand / lower cell.
    double v = std::floor((offset - cellSide / 2) / cellSide + 0.5);
    if (v > SATURATE_CELL) v = SATURATE_CELL;
    if (v < -SATURATE_CELL) v = -SATURATE_CELL;
    return static_cast<int>(v);
}

Cell GridCore::screenToMapOffset(double x, double y) {
    return {nearestCell(x, gridW), nearestCell(y, gridH)};
}

Point GridCore::screenToGridOffset(double x, double y) {
    return mapToScreenOffsetPoint(screenToMapOffset(x, y));
}

bool GridCore::isInsideGrid(Cell cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < mapW && cell.y < mapH;
}

int GridCore::normalizeAngle(int angle) {
    // The remainder keeps the sign of the angle: -1 % 4 is -1, which becomes 3.
    const int a = angle % 4;
    return a < 0 ? a + 4 : a;
}

Cell GridCore::trailingStep(int angle) {
    switch (normalizeAngle(angle)) {
        case ANGLE_90: return {0, -1};
        case ANGLE_180: return {1, 0};
        case ANGLE_270: return {0, 1};
        default: return {-1, 0};
    }
}

}  // namespace zembra
