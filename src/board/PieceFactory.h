// Makes the board's pieces from level-record values, ready to be added to the board: the board
// controller calls these during level set-up and then adds each piece to itself and to its tables
// (targets first, then cars, then obstacles, each in record order, so later ones draw on top).
//
// Order matters for obstacles: the board must hand its new search map to
// GridObject::setSearchMap() before calling createObstacle, which marks the covered cells.
#pragma once

#include <memory>
#include <string>

#include "board/GridCar.h"
#include "board/GridObstacle.h"
#include "board/GridTarget.h"
#include "board/PieceRecord.h"

namespace zembra {

class PieceFactory {
public:
    // A spot placed and turned; its number shows only with car numbers on, turned to read upright.
    static std::shared_ptr<GridTarget> createTarget(int gridX, int gridY, int gridLength, int rotationAngle,
                                                    const std::string& targetSkin, bool showNumbers);
    // A car placed and turned; its `clip` on frame 2 with car numbers on, else frame 1. Cars and
    // spots show the colour aid's shape when that setting is on (ColourAid).
    // The spot's colour-aid shape on its own, placed like the spot, to be drawn above the cars.
    static std::shared_ptr<Clip> createSpotMark(const GridTarget& target);
    static std::shared_ptr<GridCar> createCar(int gridX, int gridY, int gridLength, int rotationAngle,
                                              const std::string& carSkin, bool showNumbers);
    // An obstacle of the type, placed and turned; its length comes from the type, gridLength is
    // not used.
    static std::shared_ptr<GridObstacle> createObstacle(int gridX, int gridY, int gridLength, int rotationAngle,
                                                        int obstacleType);
    // The cell marker for cell (i, j): on the cell's top-left corner, scaled to the grid. The
    // board adds it inside its background.
    static std::shared_ptr<Clip> createPlus(int i, int j);
    // The board background covering the 420 x 420 board.
    static std::shared_ptr<Clip> createBackground();

    // The same, straight from a level record's entries.
    static std::shared_ptr<GridTarget> createTarget(const PieceRecord& entry, bool showNumbers);
    static std::shared_ptr<GridCar> createCar(const PieceRecord& entry, bool showNumbers);
    static std::shared_ptr<GridObstacle> createObstacle(const PieceRecord& entry);
};

}  // namespace zembra
