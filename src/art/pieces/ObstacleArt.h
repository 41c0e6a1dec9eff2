// The art of obstacles ("GridObstacle"): one Clip whose frame is the obstacle type, head cell
// centred on the origin, facing +x. Each frame holds only its own part, so the box is the box of
// what is shown:
//   1  a parked car (x -90..30), child "car" with 3 variant frames
//   2  a truck three cells long (x -150..30), child "truck" with 5 variant frames
//   3  a one-cell concrete block, child "block"
//   4  a traffic cone that occupies nothing, child "decoration"
// Obstacles never move, so the clip is drawn from a cached bitmap.
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class ObstacleArt {
public:
    static constexpr int CAR_VARIANTS = 3;
    static constexpr int TRUCK_VARIANTS = 5;

    static void buildGridObstacle(Clip& obstacle);
};

}  // namespace zembra
