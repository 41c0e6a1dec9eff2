// One cell record of the search map: the cell's kind and the bookkeeping of the last search
// (parent link, g = steps from the origin, f = g plus the estimate to the destination).
// Records live inside their AStarMap and point at each other, so they are never copied out.
#pragma once

namespace zembra {

struct AStarCell {
    int cellType = 0;
    AStarCell* parentCell = nullptr;
    int g = 0;
    int f = 0;
    int x = 0;   // column
    int y = 0;   // row
};

}  // namespace zembra
