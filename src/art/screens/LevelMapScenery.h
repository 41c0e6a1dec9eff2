// The level map's landscape: ground, the road under the travelled line and the scenery beside
// it, cut into tiles that each cache as a bitmap (within the renderer's cache limit up to 1.75
// times the design scale; beyond that they are drawn directly), so that scrolling redraws a few
// textures instead of thousands of shapes. Tiles span the map's width, so the only seams are
// where a leg of the road runs from one tile into the next. Above the tiles are the landmarks:
// the pit stops, the mountain the road tunnels through, the start and the finish. Scenery is
// placed by a fixed random sequence that keeps clear of the road, the buttons and the landmarks,
// so the map is the same on every visit.
#pragma once

#include "runtime/display/Container.h"
#include "runtime/display/Geometry.h"

namespace zembra {

class LevelMapScenery {
public:
    static constexpr double TILE_WIDTH = 1160;
    static constexpr double TILE_HEIGHT = 640;
    // Road widths: the kerbs, the asphalt between them.
    static constexpr double KERB_HALF = 19;
    static constexpr double ASPHALT_HALF = 14;

    // The tiles, named tile_ROW_COLUMN from the bottom left.
    static void addTiles(Container& into);
    // The landmarks, each its own cached container.
    static void addLandmarks(Container& into);

    // Which country a point of the map lies in: 0 town, 1 desert, 2 snow, 3 sky.
    static int sectionAt(Point p);
};

}  // namespace zembra
