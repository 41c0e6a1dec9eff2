// The geometry of the board on screen, for its display pieces: the grid of mapW x mapH cells of
// the board being shown, as class-wide values the pieces read when they place and scale
// themselves. The board's rules never read these: each BoardModel holds its own BoardGeometry,
// and the view copies that into these values at every set-up (setGridSize). The conversions are
// BoardGeometry's; this only keeps the names the pieces and the runner use.
#pragma once

#include "board/Cell.h"
#include "runtime/display/Geometry.h"

namespace zembra {

class GridCore {
public:
    // Orientation of a piece: the unrotated art faces +x; the piece is turned clockwise by
    // 90 degrees per step (y down), so 1 faces down, 2 left, 3 up.
    static constexpr int ANGLE_0 = 0;
    static constexpr int ANGLE_90 = 1;
    static constexpr int ANGLE_180 = 2;
    static constexpr int ANGLE_270 = 3;

    static constexpr int DEFAULT_GRID_SIZE = 7;

    static inline int baseW = 420;
    static inline int baseH = 420;
    static inline int baseGridW = 60;
    static inline int baseGridH = 60;
    static inline int mapW = 7;
    static inline int mapH = 7;
    static inline double gridW = 60;
    static inline double gridH = 60;
    static inline double gridScaleRatio = 1;

    // Sizes below 1 cannot be laid out; they fall back to the 7 x 7 grid (the level catalogue
    // has already logged the bad value by then).
    static void setGridSize(int n);

    // Centre of a cell in board units.
    static Point mapToScreenOffset(int i, int j);
    static Point mapToScreenOffsetPoint(Cell cell);

    // The cell holding a board point: the nearest integer to (x - gridW / 2) / gridW with a
    // halfway value going up, i.e. a point on a border belongs to the cell right of or below it.
    // No clamping: points off the board give cells outside the grid. A coordinate that is not a
    // number gives -1; one too far away for an int saturates at +-1e9.
    static Cell screenToMapOffset(double x, double y);

    // Snaps a board point to the centre of the cell holding it.
    static Point screenToGridOffset(double x, double y);

    // Whether the cell lies on the current grid.
    static bool isInsideGrid(Cell cell);

    // Step from one occupied cell of a piece to the next, away from its facing direction:
    // angle 0 (-1, 0), 1 (0, -1), 2 (+1, 0), 3 (0, +1). Angles outside 0..3 are taken modulo 4.
    static Cell trailingStep(int angle);

    // An angle folded into 0..3.
    static int normalizeAngle(int angle);
};

}  // namespace zembra
