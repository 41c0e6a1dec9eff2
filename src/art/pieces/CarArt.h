// The art of a player's car ("GridCar"): a two-cell car seen from above, facing +x with its head
// cell centred on the origin (x -90..30, y -30..30). Frame n paints the body in car n's colour
// (PiecePalette::CARS). Named children the board relies on:
//   clip    frame 1 plain, frame 2 shows the car's number (1 ... 6)
// The crash box is the board's (GridCar), not a picture.
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class CarArt {
public:
    static void buildGridCar(Clip& car);
};

}  // namespace zembra
