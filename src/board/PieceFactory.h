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
#include "runtime/time/LogSink.h"

namespace zembra {

// What of the run a new piece shows and where it reports values it cannot take: the colour aid,
// the look of the parked cars and trucks this level (the run's obstacle counters) and the log.
struct PieceSettings {
    bool colourAid = false;
    int carVariant = 0;
    int truckVariant = 0;
    LogSink log;
};

class PieceFactory {
public:
    // A spot placed and turned; its number shows only with car numbers on, turned to read upright.
    static std::shared_ptr<GridTarget> createTarget(int gridX, int gridY, int gridLength, int rotationAngle,
                                                    const std::string& targetSkin, bool showNumbers,
                                                    const PieceSettings& settings = {});
    // A car placed and turned; its `clip` on frame 2 with car numbers on, else frame 1. Cars and
    // spots show the colour aid's shape when the settings have it on (ColourAid).
    // The spot's colour-aid shape on its own, placed like the spot, to be drawn above the cars.
    static std::shared_ptr<Clip> createSpotMark(const GridTarget& target, const PieceSettings& settings);
    static std::shared_ptr<GridCar> createCar(int gridX, int gridY, int gridLength, int rotationAngle,
                                              const std::string& carSkin, bool showNumbers,
                                              const PieceSettings& settings = {});
    // An obstacle of the type, placed and turned; its length comes from the type, gridLength is
    // not used.
    static std::shared_ptr<GridObstacle> createObstacle(int gridX, int gridY, int gridLength, int rotationAngle,
                                                        int obstacleType, const PieceSettings& settings = {});
    // The cell marker for cell (i, j): on the cell's top-left corner, scaled to the grid. The
    // board adds it inside its background.
    static std::shared_ptr<Clip> createPlus(int i, int j);
    // The board background covering the 420 x 420 board.
    static std::shared_ptr<Clip> createBackground();

    // The same, straight from a level record's entries.
    static std::shared_ptr<GridTarget> createTarget(const PieceRecord& entry, bool showNumbers,
                                                    const PieceSettings& settings = {});
    static std::shared_ptr<GridCar> createCar(const PieceRecord& entry, bool showNumbers,
                                              const PieceSettings& settings = {});
    static std::shared_ptr<GridObstacle> createObstacle(const PieceRecord& entry, const PieceSettings& settings = {});
};

}  // namespace zembra
