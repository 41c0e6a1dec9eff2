// An obstacle: a parked car, a truck, a block or a decoration. Its type picks both its art frame
// and how many cells it covers; the covered cells are marked CELL_OBSTACLE in the board's search
// map, which keeps drawn paths out of them. Types outside 1..3 (the decoration 4 included) are
// shown but cover nothing.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

#include "board/BoardModel.h"
#include "board/GridObject.h"

namespace zembra {

class GridObstacle : public GridObject {
public:
    static constexpr int OBSTACLE_1 = 1;   // parked car, 2 cells
    static constexpr int OBSTACLE_2 = 2;   // truck, 3 cells
    static constexpr int OBSTACLE_3 = 3;   // block, 1 cell
    static constexpr int OBSTACLE_4 = 4;   // decoration, no cell

    // Cells covered by an obstacle of this type; 0 outside 1..3. Inline so the level parser
    // needs no display code.
    static constexpr int lengthForType(int obstacleType) { return BoardModel::obstacleLength(obstacleType); }

    // An obstacle dressed with its art, showing frame 1.
    static std::shared_ptr<GridObstacle> create();

    int type = OBSTACLE_1;
    // The look of a parked car or truck: the run's obstacleTwoCount / obstacleThreeCount, handed
    // in by the factory, so it changes from one level start to the next (0 shows the first).
    int carVariant = 0;
    int truckVariant = 0;

    // Shows art frame `type` (types outside 1..4 show the decoration, logged), a parked car or
    // truck in its variant.
    void setType(int obstacleType);
    void init(int pX, int pY, int length, int angle);

    // Also marks the covered cells in the search map.
    void updateGridCells() override;

    const char* typeName() const override { return "GridObstacle"; }
};

}  // namespace zembra
