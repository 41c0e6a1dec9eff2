/*
 * Hands the caller's add function seven pairs of class name and builder, one for each piece of
 * board art; a builder left out here never reaches that function.
 */
#include "art/pieces/PieceArt.h"

#include "art/pieces/BoardArt.h"
#include "art/pieces/CarArt.h"
#include "art/pieces/ObstacleArt.h"
#include "art/pieces/TargetArt.h"

namespace zembra {

void PieceArt::registerAll(const Add& add) {
    add("GridCar", CarArt::buildGridCar);
    add("GridTarget", TargetArt::buildGridTarget);
    add("GridSpotMark", TargetArt::buildGridSpotMark);
    add("GridObstacle", ObstacleArt::buildGridObstacle);
    add("GridSquare", BoardArt::buildGridSquare);
    add("GridBG", BoardArt::buildGridBG);
    add("GridCursor", BoardArt::buildGridCursor);
}

}  // namespace zembra
