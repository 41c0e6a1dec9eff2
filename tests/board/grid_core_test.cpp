/*
 * Checks the arithmetic between screen coordinates and grid cells on a board that is 420 units
 * wide at the sizes tested. The grid size is shared static state: setGridSize rewrites the cell
 * counts, cell sides and art scale, and the conversions then read them. The table tests for
 * geometry therefore set the size before they convert, and the fixture puts the default back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <limits>

#include "board/GridCore.h"

namespace zembra {
namespace {

class GridCoreTest : public ::testing::Test {
protected:
    // The size is static and outlives the fixture. Without this reset a test that sets no size
    // would run on the last row of the test before it.
    void TearDown() override { GridCore::setGridSize(GridCore::DEFAULT_GRID_SIZE); }
};

TEST_F(GridCoreTest, GridSizeSetsCellSideAndArtScale) {
    struct Case { int n; int wantCells; double side, ratio; };
    // The side is 420 / n and the art scale is side / 60, so n = 8 gives 52.5 and 0.875. Sizes of
    // 0 and below fall back to 7.
    for (const Case& c : {Case{6, 6, 70, 70.0 / 60}, Case{7, 7, 60, 1}, Case{8, 8, 52.5, 0.875},
                          Case{1, 1, 420, 7}, Case{0, 7, 60, 1}, Case{-3, 7, 60, 1}}) {
        GridCore::setGridSize(c.n);
        EXPECT_EQ(GridCore::mapW, c.wantCells) << "n=" << c.n;
        EXPECT_EQ(GridCore::mapH, c.wantCells) << "n=" << c.n;
        EXPECT_DOUBLE_EQ(GridCore::gridW, c.side) << "n=" << c.n;
        EXPECT_DOUBLE_EQ(GridCore::gridH, c.side) << "n=" << c.n;
        EXPECT_DOUBLE_EQ(GridCore::gridScaleRatio, c.ratio) << "n=" << c.n;
    }
}

TEST_F(GridCoreTest, CellCentres) {
    struct Case { int n; Cell cell; Point want; };
    // A centre is (index + 0.5) * side: column 1 on the 8 grid gives 1.5 * 52.5 = 78.75. Cells off
    // the board follow the same formula, so -1 gives -30.
    for (const Case& c : {Case{7, {0, 0}, {30, 30}}, Case{7, {6, 6}, {390, 390}}, Case{8, {1, 0}, {78.75, 26.25}},
                          Case{6, {2, 5}, {175, 385}}, Case{7, {-1, 7}, {-30, 450}}}) {
        GridCore::setGridSize(c.n);
        EXPECT_EQ(GridCore::mapToScreenOffsetPoint(c.cell), c.want) << c.n << "x" << c.n << " cell " << c.cell;
        EXPECT_EQ(GridCore::mapToScreenOffset(c.cell.x, c.cell.y), c.want) << c.n << "x" << c.n << " cell " << c.cell;
    }
}

TEST_F(GridCoreTest, ScreenToMapOffsetTakesTheCellRightOrBelowABorderAndNeverClamps) {
    struct Case { int n; double x, y; Cell want; };
    // The division rounds down, not towards zero: -1 / 60 must give -1, or points just left of the
    // board would land in column 0.
    for (const Case& c : {Case{7, 60, 10, {1, 0}}, Case{7, 59.9, 10, {0, 0}}, Case{7, -1, 10, {-1, 0}},
                          Case{7, 0, 0, {0, 0}}, Case{7, 419.99, 60, {6, 1}}, Case{7, 420, 420, {7, 7}},
                          Case{7, -60, -60.01, {-1, -2}}, Case{8, 420, 0, {8, 0}}, Case{8, 52.5, 105, {1, 2}},
                          Case{8, 52.49, 104.99, {0, 1}}, Case{6, 70, 139.9, {1, 1}}}) {
        GridCore::setGridSize(c.n);
        EXPECT_EQ(GridCore::screenToMapOffset(c.x, c.y), c.want) << c.n << "x" << c.n << " at " << c.x << ", " << c.y;
    }
}

TEST_F(GridCoreTest, ScreenToMapOffsetSurvivesValuesThatAreNoCoordinates) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and infinity give -1, which is no cell of the board. Large finite values stop at one
    // billion either way, because casting a double that int can't hold is undefined.
    EXPECT_EQ(GridCore::screenToMapOffset(nan, 30), (Cell{-1, 0}));
    EXPECT_EQ(GridCore::screenToMapOffset(30, inf), (Cell{0, -1}));
    EXPECT_EQ(GridCore::screenToMapOffset(1e300, -1e300), (Cell{1000000000, -1000000000}));
}

TEST_F(GridCoreTest, ScreenToGridOffsetSnapsToTheCentreOfTheCellUnderThePoint) {
    struct Case { int n; double x, y; Point want; };
    for (const Case& c : {Case{7, 61, 119.5, {90, 90}}, Case{7, 0, 0, {30, 30}}, Case{8, 100, 10, {78.75, 26.25}},
                          Case{7, -5, 5, {-30, 30}}}) {
        GridCore::setGridSize(c.n);
        EXPECT_EQ(GridCore::screenToGridOffset(c.x, c.y), c.want) << c.n << "x" << c.n << " at " << c.x << ", " << c.y;
    }
}

TEST_F(GridCoreTest, TrailingStepPointsAwayFromTheFacing) {
    struct Case { int angle; Cell want; };
    // Angles count quarter turns and wrap, so 4 acts as 0 and -1 as 3.
    for (const Case& c : {Case{0, {-1, 0}}, Case{1, {0, -1}}, Case{2, {1, 0}}, Case{3, {0, 1}},
                          Case{4, {-1, 0}}, Case{-1, {0, 1}}}) {
        EXPECT_EQ(GridCore::trailingStep(c.angle), c.want) << "angle " << c.angle;
    }
}

}  // namespace
}  // namespace zembra
