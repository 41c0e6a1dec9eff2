/*
 * Derives everything a piece needs on the board from its head cell, length, angle and type.
 * _initObject stores those four and then works out the drawn position, the crash reference point,
 * the covered cells and the scale, so writing a grid field directly leaves the derived values
 * stale until the update methods run. updateObject takes the same path, and the virtual
 * updateGridCells lets a subclass act on each placement.
 */
#include "board/GridObject.h"

#include "board/CarColors.h"

#include <cmath>
#include <string>


namespace zembra {

void GridObject::labelColourFrames() {
    for (std::size_t i = 0; i < CarColors::ALL.size(); ++i) addLabel(std::string(CarColors::ALL[i]), static_cast<int>(i) + 1);
}

GridObject::GridObject() { mouseChildren = false; }

void GridObject::_initObject(int pX, int pY, int length, int angleIn, int type) {
    posGridX = pX;
    posGridY = pY;
    tileLength = length < 0 ? 0 : length;
    angle = normalizeAngle(angleIn);
    if (angle != angleIn) {
        logTo(logSink, "GridObject '" + name + "': angle " + std::to_string(angleIn) + " taken as " +
                            std::to_string(angle));
    }
    objectType = type;
    updateAbsValues();
    updatePositionAndRotation();
    updateGridCells();
    updateScale();
}

void GridObject::updateObject(int pX, int pY, int angleIn) {
    _initObject(pX, pY, tileLength, angleIn, objectType);
}

void GridObject::updateAbsValues() {
    const Point centre = mapToScreenOffset(posGridX, posGridY);
    posAbsX = static_cast<int>(std::trunc(centre.x));
    posAbsY = static_cast<int>(std::trunc(centre.y));
    // Angles 0 and 3 shift the point back, 1 and 2 forward, by a quarter of the drawn width;
    // both coordinates move by the same amount whatever the orientation.
    const double s = (angle == ANGLE_0 || angle == ANGLE_270) ? -1.0 : 1.0;
    // Measured before this placement's rotation and scale are applied, so the width is that of the
    // piece as it last stood. A width of 80 at angle 0 moves both coordinates by -20.
    const double w = getBounds(parent()).width;
    posCenterX = static_cast<int>(std::trunc(posAbsX + s * w / 4));
    posCenterY = static_cast<int>(std::trunc(posAbsY + s * w / 4));
}

void GridObject::updatePositionAndRotation() {
    x = posAbsX;
    y = posAbsY;
    rotation = 90.0 * angle;
}

void GridObject::updateGridCells() {
    occupiedCells.clear();
    const Cell step = trailingStep(angle);
    // Head (2, 5), step (0, 1) and length 3 give (2, 5), (2, 6), (2, 7); length 0 leaves the list
    // empty.
    for (int k = 0; k < tileLength; ++k) occupiedCells.push_back({posGridX + step.x * k, posGridY + step.y * k});
}

void GridObject::updateScale() {
    scaleX = gridScaleRatio;
    scaleY = gridScaleRatio;
}

}  // namespace zembra
