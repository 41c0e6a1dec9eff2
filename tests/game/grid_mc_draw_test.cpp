/*
 * Feeds pointer presses and moves to a GridMC board and checks the cells of the path it draws for
 * a car. Test routes are given in cells, the board keeps its path in screen points, and two
 * helpers turn those points back into cells and into text that can be compared. Some path changes
 * show only on a later frame, so many tests step the game a frame or more between moving the
 * finger and looking. The release is what turns a finished path into a drive and costs a move. A
 * few tests look instead at the still board: its markers, its clipping and its drawing order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/testing/TestGame.h"
#include "Levels.h"
#include "board/AStarMap.h"

namespace zembra {
namespace {

using Path = std::vector<Cell>;

// Returns an empty path both for a colour the board has no path for and for a path with no points,
// so a test can't tell the two apart by this result.
Path cellsOf(const GridMC& board, const std::string& color) {
    Path cells;
    if (const auto* path = board.pathOf(color)) {
        for (const Point& p : *path) cells.push_back(GridCore::screenToMapOffset(p.x, p.y));
    }
    return cells;
}

// Writes each cell as "(x,y)", which is five characters while both numbers have one digit. The
// test of the snap relies on this when it cuts off the last ten characters to get the last two
// cells.
std::string show(const Path& path) {
    std::string s;
    for (const Cell& c : path) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    return s;
}

// What every path must be after every step: no cell twice, no obstacle, one cell per step.
void expectWellFormed(const GridMC& board, const Path& path, const std::string& what) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(std::count(path.begin(), path.end(), path[i]), 1) << what << ": " << show(path);
        EXPECT_NE(board.astarMap->getCellType(path[i].x, path[i].y), AStarMap::CELL_OBSTACLE) << what << ": " << show(path);
        if (i > 0) {
            // The two distances are added, so a diagonal step fails too: (1,1) to (2,2) gives 2,
            // and a repeated cell gives 0.
            EXPECT_EQ(std::abs(path[i].x - path[i - 1].x) + std::abs(path[i].y - path[i - 1].y), 1)
                << what << ": " << show(path);
        }
    }
}

// Each test gets a game of its own with one level, the drawing board, whose budget is 9 moves.
class GridMCDrawTest : public ::testing::Test {
protected:
    TestGame game{levelFile({fixtures::drawingBoard()})};
};

// One marker per cell, each drawn in the middle of its cell, so they spread evenly over the
// whole lot on any grid; and the board cuts what it draws to the lot.
TEST(GridMCBoardLook, CellMarkersSitEvenlyInTheirCellsAndTheBoardClipsToTheLot) {
    // Cells are 60 units wide on the grid of 7 and 42 on the grid of 10, while the lot stays 420
    // units across.
    for (const int n : {7, 10}) {
        TestGame game{levelFile({fixtures::level(3, fixtures::piece(5, 3, 0, "RED"), fixtures::piece(1, 3, 0, "RED"), "", n)})};
        const GridMC& board = game.board();
        // The grid size is read without a board object, and mapToScreenOffset() below has to work
        // with this board's grid, so a wrong size must stop the test here.
        ASSERT_EQ(GridCore::mapW, n);
        ASSERT_TRUE(board.clipRect.has_value());
        EXPECT_EQ(*board.clipRect, (Rect{0, 0, 420, 420})) << n;
        int markers = 0;
        for (const auto& child : board.gridBG->children()) {
            int i = 0, j = 0;
            // Other children of the background are skipped: sscanf returns 2 only when both the
            // column and the row could be read from the name.
            if (std::sscanf(child->name.c_str(), "plus_%d_%d", &i, &j) != 2) continue;
            ++markers;
            // The bounds are taken in the board's own coordinates, the same space in which
            // mapToScreenOffset() gives the cell centre.
            const Rect box = child->getBounds(&board);
            const Point centre = GridCore::mapToScreenOffset(i, j);
            EXPECT_NEAR(box.x + box.width / 2, centre.x, 0.5) << n << "x" << n << " " << child->name;
            EXPECT_NEAR(box.y + box.height / 2, centre.y, 0.5) << n << "x" << n << " " << child->name;
        }
        // Also catches a loop that matched no marker at all, in which case none of the checks
        // above would have run.
        EXPECT_EQ(markers, n * n);
    }
}

TEST_F(GridMCDrawTest, ADiagonalStepIsFilledThroughTheSearchAndTheFingerCellFollowsNextFrame) {
    game.touch({{1, 1}, {2, 2}});
    // Looked at before any further frame: the jump has so far added just the cell that links the
    // two, and either neighbour is a valid link.
    const Path afterJump = cellsOf(game.board(), "RED");
    ASSERT_EQ(afterJump.size(), 2u) << show(afterJump);
    EXPECT_TRUE(afterJump[1] == (Cell{2, 1}) || afterJump[1] == (Cell{1, 2})) << show(afterJump);
    game.frames(1);
    const Path settled = cellsOf(game.board(), "RED");
    EXPECT_EQ(settled.size(), 3u) << show(settled);
    EXPECT_EQ(settled.back(), (Cell{2, 2}));
    expectWellFormed(game.board(), settled, "diagonal");
}

TEST_F(GridMCDrawTest, ASweepAcrossAnObstacleEndsThePathJustBeforeIt) {
    // The jump from (2,1) to (5,1) passes over the block at (3,1). The path must neither cross it
    // nor find a way round it while the finger waits on the far side.
    game.touch({{1, 1}, {2, 1}, {5, 1}});
    game.frames(3);   // the finger stays beyond the block
    EXPECT_EQ(show(cellsOf(game.board(), "RED")), "(1,1)(2,1)");
    // A unit step onto the block is refused too.
    game.moveTo(3, 1);
    game.frames(1);
    EXPECT_EQ(show(cellsOf(game.board(), "RED")), "(1,1)(2,1)");
}

TEST_F(GridMCDrawTest, GoingBackOverThePathCutsItAtTheCellReached) {
    game.touch({{1, 1}, {1, 2}, {2, 2}, {3, 2}, {3, 3}, {2, 3}});
    ASSERT_EQ(cellsOf(game.board(), "RED").size(), 6u);
    game.moveTo(2, 2);   // the third point
    game.frames(1);
    // (2,2) stays as the new end, and the three cells drawn after it are dropped.
    EXPECT_EQ(show(cellsOf(game.board(), "RED")), "(1,1)(1,2)(2,2)");
    // Stepping back along the path one cell at a time shortens it a cell at a time.
    game.moveTo(1, 2);
    game.frames(1);
    EXPECT_EQ(show(cellsOf(game.board(), "RED")), "(1,1)(1,2)");
}

// The finger touches just one cell of the spot in each case and the snap adds the other: a finger
// on (4,5) gets (5,5) added, and a finger on (5,5) gets (4,5) added.
TEST_F(GridMCDrawTest, ReachingTheSpotSnapsIntoBothCellsInTheOrderEntered) {
    struct Case { const char* what; TestGame::Cells cells; const char* wantEnd; };
    const Case cases[] = {
        {"entering the rear cell first", {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 5}, {3, 5}, {4, 5}}, "(4,5)(5,5)"},
        {"entering the head cell first", {{1, 1}, {2, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {5, 5}}, "(5,5)(4,5)"},
    };
    for (const Case& c : cases) {
        // A new game for each case, because the release at the end of a case spends a move and
        // sets the car driving.
        TestGame g{levelFile({fixtures::drawingBoard()})};
        g.touch(c.cells);
        const Path path = cellsOf(g.board(), "RED");
        const std::string text = show(path);
        EXPECT_EQ(text.substr(text.size() - 10), c.wantEnd) << c.what << ": " << text;
        expectWellFormed(g.board(), path, c.what);
        // The path is complete: the finger moving on changes nothing, the release drives it.
        g.moveTo(6, 6);
        g.frames(2);
        EXPECT_EQ(show(cellsOf(g.board(), "RED")), text) << c.what;
        // Completing the path doesn't end the drawing; that waits for the release, which then
        // takes the counter from 9 to 8.
        EXPECT_TRUE(g.board().isDrawing) << c.what;
        g.release();
        EXPECT_EQ(g.board().gameMoveCounter, 8) << c.what;
        EXPECT_TRUE(g.car("RED")["driving"].get<bool>()) << c.what;
    }
}

TEST_F(GridMCDrawTest, AnotherColoursSpotDoesNotEndThePath) {
    game.touch({{1, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {6, 1}, {5, 1}});
    EXPECT_EQ(show(cellsOf(game.board(), "RED")), "(1,1)(1,2)(2,2)(3,2)(4,2)(5,2)(6,2)(6,1)(5,1)");
    // One more step from (5,1) shows that the path is still open. A path completed by a spot would
    // ignore it, as in the snap test.
    game.moveTo(4, 1);
    game.frames(1);
    EXPECT_EQ(cellsOf(game.board(), "RED").back(), (Cell{4, 1}));
}

TEST_F(GridMCDrawTest, AFingerOffTheBoardFreezesThePathAndAGapOnReturnIsFilled) {
    game.touch({{1, 1}, {1, 2}});
    game.stage.pointerMove(320, 100);   // above the board, over the bar
    game.frames(3);
    EXPECT_EQ(show(cellsOf(game.board(), "RED")), "(1,1)(1,2)");
    // From (1,2) to (2,4) is one column and two rows, so three cells are added to the two already
    // there, which makes five. The route between is left to the board, so only its length, end and
    // form are checked.
    game.moveTo(2, 4);
    game.frames(2);
    const Path path = cellsOf(game.board(), "RED");
    EXPECT_EQ(path.size(), 5u) << show(path);
    EXPECT_EQ(path.back(), (Cell{2, 4})) << show(path);
    expectWellFormed(game.board(), path, "gap after leaving the board");
}

// The press alone is checked, before the finger moves or lifts. The nudge must be off even where
// no path starts, as on the block.
TEST_F(GridMCDrawTest, OnlyAStandingCarStartsAPathButEveryTouchDisarmsTheNudge) {
    struct Case { const char* what; int col, row; bool starts; };
    for (const Case& c : {Case{"an empty cell", 3, 4, false}, Case{"the block", 3, 1, false},
                          Case{"a spot", 5, 5, false}, Case{"the red car's rear cell", 0, 1, true}}) {
        TestGame g{levelFile({fixtures::drawingBoard()})};
        g.press(c.col, c.row);
        EXPECT_EQ(g.board().isDrawing, c.starts) << c.what;
        EXPECT_FALSE(g.board().advertiseValet) << c.what;
        EXPECT_FALSE(g.board().hintTimerRunning()) << c.what;
        g.release();
    }
}

TEST_F(GridMCDrawTest, APathOfOnePointIsATapThatCostsNothing) {
    const nlohmann::json before = game.car("RED");
    game.drag({{1, 1}});
    // Half a second is given so that a drive started by mistake would show in the car's position.
    game.advance(500);
    EXPECT_EQ(game.board().gameMoveCounter, 9);
    EXPECT_EQ(game.car("RED")["x"], before["x"]);
    EXPECT_FALSE(game.car("RED")["driving"].get<bool>());
    EXPECT_EQ(game.calls("sound.playEffect \"redSound\""), 0u);
}

TEST_F(GridMCDrawTest, PathsAreDrawnTwelveUnitsWideInTheCarColourUnderTheCars) {
    game.touch({{1, 1}, {1, 2}, {2, 2}});
    // The line style has to be the first command, since it applies to the line drawn after it.
    const auto& commands = game.board().canvas->graphics.commands();
    ASSERT_FALSE(commands.empty());
    const auto* style = std::get_if<gfx::LineStyle>(&commands.front());
    ASSERT_NE(style, nullptr);
    EXPECT_DOUBLE_EQ(style->thickness, 12);
    EXPECT_EQ(style->colour, (Colour{0xBB2422, 1.0}));
    const GridMC& board = game.board();
    const int canvasAt = board.getChildIndex(board.canvas);
    // Children with a higher index are drawn later, so the paths lie over the spots and under the
    // cars.
    for (const auto& [color, car] : board.gameCars) EXPECT_GT(board.getChildIndex(car), canvasAt) << color;
    for (const auto& [color, target] : board.gameTargets) EXPECT_LT(board.getChildIndex(target), canvasAt) << color;
}

}  // namespace
}  // namespace zembra
