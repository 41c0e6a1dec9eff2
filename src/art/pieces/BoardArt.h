// The art under the pieces: the board background "GridBG" (420 x 420 asphalt inside a pale kerb,
// origin at the board's top-left corner; the board adds the cell markers into it) and the cell
// marker "GridSquare" (a faint "+" centred on its origin, which the board puts on each cell's
// top-left corner, so the marks meet where four cells do). Both never change once drawn.
//
// "GridCursor" is the keyboard's cell cursor, centred on its origin over one 60-unit cell. Frame
// 1: four white corner marks on a dark edge, the cursor roaming. Frames 2..7: a car of that frame
// less one (car 1 to car 6) is held: a closed white ring with the car's colour inside it, and
// the colour aid's shape of the car in the child "aidClip" (its frame 2 shows it). White on dark
// reads on the asphalt, on every car colour and without telling colours apart.
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class BoardArt {
public:
    static constexpr double BOARD_SIZE = 420;
    static constexpr double KERB_WIDTH = 5;
    // The art is drawn for cells of this size and scaled to the grid.
    static constexpr double CELL_SIZE = 60;

    static void buildGridBG(Clip& background);
    static void buildGridSquare(Clip& marker);
    static void buildGridCursor(Clip& cursor);
};

}  // namespace zembra
