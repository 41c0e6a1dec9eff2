/*
 * Converts between cells and board points using class-wide sizes that setGridSize() fills from one
 * BoardGeometry. Every piece reads the same values, so a new size must be set before pieces are
 * placed.
 */
#include "board/GridCore.h"

#include "board/BoardGeometry.h"

namespace zembra {

void GridCore::setGridSize(int n) {
    const BoardGeometry geometry(n);
    mapW = mapH = geometry.cells();
    gridW = gridH = geometry.cellSide();
    gridScaleRatio = geometry.artScale();
}

Point GridCore::mapToScreenOffset(int i, int j) {
    // With 60-unit cells, cell (2, 0) has its centre at (150, 30).
    return {i * gridW + gridW / 2, j * gridH + gridH / 2};
}

Point GridCore::mapToScreenOffsetPoint(Cell cell) {
    return mapToScreenOffset(cell.x, cell.y);
}

Cell GridCore::screenToMapOffset(double x, double y) {
    return {BoardGeometry::nearestCell(x, gridW), BoardGeometry::nearestCell(y, gridH)};
}

Point GridCore::screenToGridOffset(double x, double y) {
    // The point (130, 10) lies in cell (2, 0) and snaps to (150, 30).
    return mapToScreenOffsetPoint(screenToMapOffset(x, y));
}

bool GridCore::isInsideGrid(Cell cell) {
    return cell.x >= 0 && cell.y >= 0 && cell.x < mapW && cell.y < mapH;
}

int GridCore::normalizeAngle(int angle) { return BoardGeometry::normalizeAngle(angle); }

Cell GridCore::trailingStep(int angle) { return BoardGeometry::trailingStep(angle); }

}  // namespace zembra
