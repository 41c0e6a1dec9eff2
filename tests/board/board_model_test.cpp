/*
 * Tests the rules of BoardModel without a screen: a finger path is drawn with press and moveTo,
 * release turns it into a drive, and advance moves the drive on and reports events. Small helpers
 * draw a path, run the drives to their end and turn cells into text, so each test reads as a list
 * of cells and an outcome. The order press, moveTo, release, advance matters, since a drive starts
 * only at release. The last test compares the model's boxes with the real pieces, which take their
 * size from a grid setting shared by the whole program.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "board/GridCar.h"
#include "board/GridCore.h"
#include "board/PieceFactory.h"

namespace zembra {
namespace {

using Kind = BoardEvent::Kind;

// 7 x 7: RED faces right from (1,3) towards its spot (5,3)-(4,3); GREEN stands upright at
// (3,5)-(3,6) with its spot at (6,0)-(6,1); a block at (3,1).
LevelRecord lot(int budget = 3) {
    LevelRecord r;
    r.hasConfig = true;
    r.bestMoves = budget;
    r.gridXY = 7;
    // The fourth value is the angle in quarter turns: 0 faces right, so RED's second cell lies
    // left of its head, and 3 faces up, so GREEN's lies below.
    r.targets = {{5, 3, 2, 0, "RED", 0}, {6, 0, 2, 3, "GREEN", 0}};
    r.cars = {{1, 3, 2, 0, "RED", 0}, {3, 5, 2, 3, "GREEN", 0}};
    r.obstacles = {{3, 1, 1, 0, "", 3}};
    return r;
}

std::vector<Cell> cellsOf(const BoardModel& board, const std::vector<Point>& path) {
    std::vector<Cell> cells;
    // Paths are stored as points, not cells; here cells are 60 wide, so (90,210) falls in cell
    // (1,3).
    for (const Point& p : path) cells.push_back(board.geometry().cellAt(p));
    return cells;
}

// Text lets a failed comparison print both paths in readable form.
std::string show(const std::vector<Cell>& cells) {
    std::string s;
    for (const Cell& c : cells) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    return s;
}

// Presses the first cell and moves the finger over the others, one call each.
void draw(BoardModel& board, const std::vector<Cell>& cells) {
    // The list must not be empty. A refused press is not reported here, so callers check
    // isDrawing() or release() afterwards.
    board.press(cells.front());
    for (std::size_t i = 1; i < cells.size(); ++i) board.moveTo(cells[i]);
}

// Advances in 60 fps frames until nothing drives; the events of every frame are collected.
std::vector<BoardEvent> runDrives(BoardModel& board) {
    std::vector<BoardEvent> all;
    // The cap is about 33 seconds of board time, so a drive that never ends fails a later check
    // instead of hanging the test. With nothing driving the result is empty.
    for (int frame = 0; frame < 2000 && board.anyDriving(); ++frame) {
        board.advance(1000.0 / 60);
        // Events are taken after every step, because a crash or a parking may be reported in any
        // frame, not just the last.
        all.insert(all.end(), board.events().begin(), board.events().end());
    }
    return all;
}

bool has(const std::vector<BoardEvent>& events, Kind kind) {
    for (const BoardEvent& e : events) {
        if (e.kind == kind) return true;
    }
    return false;
}

TEST(BoardModel, TheFingerDrawsAPathByTheDrawingRules) {
    struct Case {
        const char* what;
        std::vector<Cell> finger;
        std::string want;
        bool complete;
    };
    // Each row gives the cells the finger visits and the path that must remain. In the snapping
    // row the finger's (4,3) brings in (5,3) too, and the later move to (4,4) adds nothing.
    const Case cases[] = {
        {"unit steps", {{1, 3}, {1, 2}, {2, 2}}, "(1,3)(1,2)(2,2)", false},
        {"the body cell starts a path too", {{0, 3}, {0, 2}}, "(0,3)(0,2)", false},
        {"an obstacle stops the path", {{1, 3}, {1, 2}, {1, 1}, {2, 1}, {3, 1}}, "(1,3)(1,2)(1,1)(2,1)", false},
        {"a filled gap stops at an obstacle", {{1, 3}, {1, 2}, {1, 1}, {2, 1}, {4, 1}}, "(1,3)(1,2)(1,1)(2,1)", false},
        {"a gap is filled up to the finger's cell, which the next step adds", {{1, 3}, {1, 1}, {1, 1}},
         "(1,3)(1,2)(1,1)", false},
        {"going back cuts the path", {{1, 3}, {1, 2}, {2, 2}, {3, 2}, {2, 2}}, "(1,3)(1,2)(2,2)", false},
        {"the car's spot snaps the path into both cells and ends it", {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {4, 4}},
         "(1,3)(2,3)(3,3)(4,3)(5,3)", true},
        {"entering the spot from its far end", {{1, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {5, 3}},
         "(1,3)(1,4)(2,4)(3,4)(4,4)(5,4)(5,3)(4,3)", true},
        {"another car's spot is an ordinary cell", {{3, 5}, {3, 4}, {4, 4}, {4, 3}}, "(3,5)(3,4)(4,4)(4,3)", false},
    };
    for (const Case& c : cases) {
        // A new board per row, so no path carries over.
        BoardModel board(lot());
        draw(board, c.finger);
        // Fatal, because the next line dereferences the path of the car being drawn.
        ASSERT_TRUE(board.isDrawing()) << c.what;
        EXPECT_EQ(show(cellsOf(board, *board.pathOf(board.currentCar()))), c.want) << c.what;
        EXPECT_EQ(board.pathComplete(), c.complete) << c.what;
    }
}

TEST(BoardModel, OnlyAFreeCarTakesAPressAndAFingerOffTheGridChangesNothing) {
    BoardModel board(lot());
    EXPECT_FALSE(board.press({2, 2})) << "an empty cell";
    EXPECT_FALSE(board.isDrawing());
    ASSERT_TRUE(board.press({1, 3}));
    // These are points, not cells: x = -5 lies left of the grid, and y = 430 lies below its 420
    // pixels.
    board.moveTo(Point{-5, 180});
    board.moveTo(Point{200, 430});
    // Only the starting cell is left, so neither move outside was clamped to an edge cell.
    EXPECT_EQ(board.pathOf("RED")->size(), 1u);
    EXPECT_FALSE(board.pressCar("PINK", {90, 210})) << "no car of that colour";
}

TEST(BoardModel, ADriveToTheSpotParksAndTheLastCarParkedWins) {
    LevelRecord one = lot(2);
    // Leaves RED as the only car while GREEN's spot stays on the board: winning depends on the
    // cars being parked, not on every spot being filled.
    one.cars.pop_back();
    BoardModel board(one);
    board.press({1, 3});
    EXPECT_FALSE(board.release()) << "a tap";
    EXPECT_EQ(board.movesLeft, 2) << "a tap costs nothing";

    draw(board, {{1, 3}, {2, 3}, {3, 3}, {4, 3}});
    ASSERT_TRUE(board.release());
    ASSERT_EQ(board.events().size(), 1u);
    EXPECT_EQ(board.events()[0].kind, Kind::DriveStarted);
    // The finger crossed four cells, but the snap into the spot added (5,3), so the drive is timed
    // for five.
    EXPECT_DOUBLE_EQ(board.events()[0].seconds, BoardModel::driveDuration(5, BoardModel::DEFAULT_SPEED));
    EXPECT_EQ(board.movesLeft, 1);
    EXPECT_TRUE(board.isDriving("RED"));

    // Halfway through, the car is on the way and the path behind it is gone.
    board.advance(1000 * 2.5 / 2);
    const BoardModel::Car& red = *board.car("RED");
    EXPECT_GT(red.position.x, 90);
    EXPECT_LT(red.position.x, 330);
    // The path is eaten from the front: its first point is always in the cell the car is in.
    EXPECT_EQ(board.geometry().cellAt(red.path.front()), board.geometry().cellAt(red.position));

    const auto events = runDrives(board);
    EXPECT_TRUE(has(events, Kind::Parked));
    EXPECT_TRUE(has(events, Kind::Won));
    EXPECT_EQ(board.outcome(), BoardModel::Outcome::Won);
    EXPECT_TRUE(board.car("RED")->parked);
    EXPECT_EQ(board.car("RED")->position, (Point{330, 210}));
    EXPECT_DOUBLE_EQ(board.car("RED")->rotation, 0);
}

TEST(BoardModel, TheLastMoveEndingOffItsSpotLosesAndLocksTheBoard) {
    BoardModel board(lot(1));
    draw(board, {{1, 3}, {1, 2}});
    ASSERT_TRUE(board.release());
    EXPECT_TRUE(board.outOfMoves());
    // The move is spent at release, so GREEN is refused while RED is still on its way; the loss
    // itself comes only when the drive ends.
    EXPECT_FALSE(board.press({3, 5})) << "no path after the last move";
    const auto events = runDrives(board);
    EXPECT_TRUE(has(events, Kind::Lost));
    EXPECT_EQ(board.outcome(), BoardModel::Outcome::Lost);
    // It stopped facing up on (1,2)-(1,3): a later press there would pick it.
    EXPECT_EQ(show(board.carCells(*board.car("RED"))), "(1,2)(1,3)");
}

TEST(BoardModel, DrivingIntoAnotherCarCrashesBothAndIsNeverALoss) {
    BoardModel board(lot(1));
    draw(board, {{1, 3}, {2, 3}, {3, 3}, {3, 4}, {3, 5}});   // the last move, into GREEN's head
    ASSERT_TRUE(board.release());
    const auto events = runDrives(board);
    ASSERT_TRUE(has(events, Kind::Crashed));
    for (const BoardEvent& e : events) {
        // The car that was driving is reported as color, and the one it ran into as other.
        if (e.kind != Kind::Crashed) continue;
        EXPECT_EQ(e.color, "RED");
        EXPECT_EQ(e.other, "GREEN");
    }
    // The budget was 1 and is used up, yet the crash must take precedence over running out of
    // moves.
    EXPECT_FALSE(has(events, Kind::Lost));
    EXPECT_FALSE(has(events, Kind::Stopped)) << "a crashed drive has no end";
    EXPECT_TRUE(board.crashing());
    EXPECT_TRUE(board.pathOf("RED")->empty());
    EXPECT_FALSE(board.anyDriving());
}

TEST(BoardModel, AReplaySnapsTheCarOntoTheGridWhereItStops) {
    BoardModel board(lot());
    const BoardGeometry& g = board.geometry();
    // The route is handed over directly, without press or release, which is why movesLeft stays at
    // 3.
    ASSERT_TRUE(board.replay("RED", {g.centre(1, 3), g.centre(1, 2), g.centre(1, 1)}));
    EXPECT_EQ(board.movesLeft, 3) << "a replay spends nothing itself";
    const auto events = runDrives(board);
    EXPECT_TRUE(has(events, Kind::Stopped));
    const BoardModel::Car& red = *board.car("RED");
    EXPECT_EQ(red.head, (Cell{1, 1}));
    // The last step went up from (1,2) to (1,1), so the car ends at angle 3, or 3 x 90 = 270
    // degrees.
    EXPECT_EQ(red.angle, 3);
    EXPECT_DOUBLE_EQ(red.rotation, 270);
    EXPECT_EQ(red.position, (Point{90, 90}));
}

TEST(BoardModel, ACopyPlaysOnAloneAndTheSameCallsGiveTheSameBoard) {
    BoardModel board(lot());
    draw(board, {{1, 3}, {2, 3}, {3, 3}, {4, 3}});
    board.release();
    // Stops partway through the drive, so the copies below must also carry the progress of a
    // moving car.
    board.advance(400);

    BoardModel copy = board;
    BoardModel twin = board;
    runDrives(copy);
    // Both copies receive identical steps, so any difference in their final positions would mean
    // hidden shared state.
    runDrives(twin);
    EXPECT_TRUE(copy.car("RED")->parked);
    EXPECT_TRUE(board.isDriving("RED")) << "the original did not move with its copy";
    EXPECT_FALSE(board.car("RED")->parked);
    EXPECT_EQ(copy.car("RED")->position, twin.car("RED")->position);

    // The copy's search map is its own: a gap filled on the copy leaves the original's alone.
    BoardModel drawn = copy;
    // The finger jumps two cells in one call, which makes the model search for the gap; only (3,4)
    // is added, as (3,3) waits for the next move.
    draw(drawn, {{3, 5}, {3, 3}});
    EXPECT_EQ(show(cellsOf(drawn, *drawn.pathOf("GREEN"))), "(3,5)(3,4)");
    EXPECT_EQ(drawn.searchMap().getCellType(3, 3), AStarMap::CELL_ORIGIN);
    EXPECT_EQ(copy.searchMap().getCellType(3, 3), AStarMap::CELL_FREE);
}

TEST(BoardModel, CrashAndSpotBoxesAreThoseOfThePiecesOnScreen) {
    for (int n : {6, 7, 8}) {
        // The model reads its size from the record, but the pieces read this shared setting, so
        // both must be given the same n before anything is built.
        GridCore::setGridSize(n);
        for (int angle = 0; angle < 4; ++angle) {
            LevelRecord r;
            r.hasConfig = true;
            r.gridXY = n;
            r.targets = {{3, 2, 2, angle, "RED", 0}};
            r.cars = {{3, 2, 2, angle, "RED", 0}};
            const BoardModel board(r);
            // Car and spot share a cell and angle, so one record layout checks both boxes at every
            // size and turn.
            const auto spot = PieceFactory::createTarget(r.targets[0], false);
            const auto car = PieceFactory::createCar(r.cars[0], false);
            EXPECT_EQ(board.spot("RED")->box, spot->getBounds(nullptr)) << n << " cells, angle " << angle;
            EXPECT_EQ(board.carBox(*board.car("RED")), car->hitCar->getBounds(nullptr)) << n << " cells, angle " << angle;
            EXPECT_EQ(board.car("RED")->position, (Point{car->x, car->y}));
        }
    }
    // Puts the shared size back, or later tests in the same process would build their pieces for 8
    // cells.
    GridCore::setGridSize(GridCore::DEFAULT_GRID_SIZE);
}

}  // namespace
}  // namespace zembra
