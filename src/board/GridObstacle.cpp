/*
 * Creates obstacles, picks their look and enters their cells in the shared search map. setType
 * chooses the frame but leaves the length alone; init places the piece and reaches updateGridCells
 * through the base's virtual call. The map has to be set before init, or no cell is marked.
 */
#include "board/GridObstacle.h"

#include <algorithm>
#include <string>

#include "art/ArtLibrary.h"
#include "art/pieces/ObstacleArt.h"

namespace zembra {

std::shared_ptr<GridObstacle> GridObstacle::create() {
    auto obstacle = std::make_shared<GridObstacle>();
    obstacle->name = "GridObstacle";
    ArtLibrary::dress("GridObstacle", *obstacle);
    obstacle->setType(OBSTACLE_1);
    return obstacle;
}

void GridObstacle::setType(int obstacleType) {
    // The value is kept as given even when it has no art: type 7 stays 7 here while frame 4 is
    // shown.
    type = obstacleType;
    int frame = obstacleType;
    if (frame < OBSTACLE_1 || frame > OBSTACLE_4) {
        logTo(logSink, "GridObstacle: type " + std::to_string(obstacleType) + " has no art; shown as a decoration");
        frame = OBSTACLE_4;
    }
    gotoAndStop(frame);
    // Counters start at 0 before the first level start; show the first variant then.
    if (frame == OBSTACLE_1) {
        // The variant is read only at this point, so carVariant must be set before setType is
        // called.
        if (auto car = std::dynamic_pointer_cast<Clip>(getChildByName("car"))) {
            car->gotoAndStop(std::clamp(carVariant, 1, ObstacleArt::CAR_VARIANTS));
        }
    } else if (frame == OBSTACLE_2) {
        if (auto truck = std::dynamic_pointer_cast<Clip>(getChildByName("truck"))) {
            truck->gotoAndStop(std::clamp(truckVariant, 1, ObstacleArt::TRUCK_VARIANTS));
        }
    }
}

void GridObstacle::init(int pX, int pY, int length, int angleIn) {
    _initObject(pX, pY, length, angleIn, OBJECT_OBSTACLE);
}

void GridObstacle::updateGridCells() {
    GridObject::updateGridCells();
    AStarMap* map = searchMap();
    if (!map) {
        // A decoration with length 0 has nothing to mark, so a missing map is not worth a line.
        if (!occupiedCells.empty()) logTo(logSink, "GridObstacle: no search map to mark its cells in");
        return;
    }
    for (const Cell& c : occupiedCells) map->setCell(c.x, c.y, AStarMap::CELL_OBSTACLE);
}

}  // namespace zembra
