// The art of a player's car ("GridCar"): a two-cell car seen from above, facing +x with its head
// cell centred on the origin (x -90..30, y -30..30). Six frames labelled with the colour names
// paint the body in that colour's path line colour. Named children the board relies on:
//   clip    frame 1 plain, frame 2 shows the car's number (RED 1 ... PURPLE 6)
//   hitCar  invisible box x -80..20, y -18..18: the collision and parking area, inside the body
//           so cars on neighbouring cells never touch.
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class CarArt {
public:
    static constexpr double HIT_LEFT = -80;
    static constexpr double HIT_TOP = -18;
    static constexpr double HIT_WIDTH = 100;
    static constexpr double HIT_HEIGHT = 36;

    static void buildGridCar(Clip& car);
};

}  // namespace zembra
