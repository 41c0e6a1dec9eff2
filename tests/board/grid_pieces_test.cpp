/*
 * Builds cars, spots, obstacles, cell markers and the background through PieceFactory, mostly
 * without a board, and checks the cells they cover, where they are drawn, what they collide with
 * and which art, colour and number they show. A piece takes its place from the grid size held in
 * GridCore, and an obstacle also marks its cells in the search map held in GridObject. Both are
 * static and shared by all pieces, so a test sets them before it creates a piece and the fixture
 * puts them back afterwards. The expected positions come from a board 420 units wide: cells of 60
 * on a 7 grid and 52.5 on an 8 grid.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "art/pieces/TargetArt.h"
#include "board/AStarMap.h"
#include "board/GridCar.h"
#include "board/GridObstacle.h"
#include "board/GridTarget.h"
#include "board/LevelData.h"
#include "board/PieceFactory.h"
#include "platform/headless/CallRecorder.h"
#include "platform/headless/HeadlessLog.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace zembra {
namespace {

// Joins the cells in their stored order, so comparing the text checks the order as well as the
// set: a head at (3, 2) with its tail at (2, 2) gives "(3, 2)(2, 2)". No cells give an empty
// string.
std::string show(const std::vector<Cell>& cells) {
    std::string s;
    for (const Cell& c : cells) s += "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
    return s;
}

class GridPiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GridCore::setGridSize(7);
    }
    void TearDown() override {
        // The search map is a bare pointer, and the obstacle test points it at a map that lives
        // inside its loop body. Clearing it keeps later tests from reaching a map that no longer
        // exists.
        GridObject::setSearchMap(nullptr);
        GridCore::setGridSize(7);
    }
    // The settings below write through this member, so a test can read back what a piece reported.
    std::shared_ptr<HeadlessLog> log = std::make_shared<HeadlessLog>(std::make_shared<CallRecorder>());
    // What the board hands its pieces: here only where they report.
    PieceSettings logged{false, 0, 0, [this](const std::string& line) { log->write(line); }};
};

TEST_F(GridPiecesTest, APieceCoversItsHeadCellThenTheCellsBehindIt) {
    struct Case { int angle; std::string want; double rotation; };
    // The angle counts quarter turns and the tail lies opposite to the way the piece faces. Angle
    // 0 faces right with its tail at x - 1; angle 1 faces down with its tail at y - 1; 2 and 3
    // mirror these.
    for (const Case& c : {Case{0, "(3, 2)(2, 2)", 0}, Case{1, "(3, 2)(3, 1)", 90}, Case{2, "(3, 2)(4, 2)", 180},
                          Case{3, "(3, 2)(3, 3)", 270}}) {
        auto car = PieceFactory::createCar(3, 2, 2, c.angle, "RED", false);
        EXPECT_EQ(show(car->occupiedCells), c.want) << "car at angle " << c.angle;
        EXPECT_EQ(car->objectType, GridObject::OBJECT_CAR);
        EXPECT_DOUBLE_EQ(car->rotation, c.rotation) << "angle " << c.angle;
        // Centre of the head cell on a 7 grid: 3 * 60 + 30 = 210 across and 2 * 60 + 30 = 150
        // down. The angle does not move it, because a piece turns about its head.
        EXPECT_EQ(car->posAbsX, 210);
        EXPECT_EQ(car->posAbsY, 150);
        EXPECT_DOUBLE_EQ(car->x, 210);
        EXPECT_DOUBLE_EQ(car->y, 150);
        auto target = PieceFactory::createTarget(3, 2, 2, c.angle, "RED", false);
        EXPECT_EQ(show(target->occupiedCells), c.want) << "target at angle " << c.angle;
        EXPECT_EQ(target->objectType, GridObject::OBJECT_TARGET);
    }
}

TEST_F(GridPiecesTest, PiecesAreDrawnAtTheHeadCentreCutToWholeUnitsAndScaledToTheGrid) {
    GridCore::setGridSize(8);
    auto car = PieceFactory::createCar(1, 0, 2, 0, "BLUE", false);
    // A cell is 420 / 8 = 52.5 units, so the head centre is 1.5 * 52.5 = 78.75, and the fraction
    // is cut off, not rounded up to 79.
    EXPECT_EQ(car->posAbsX, 78);   // centre 78.75
    EXPECT_EQ(car->posAbsY, 26);   // centre 26.25
    EXPECT_DOUBLE_EQ(car->x, 78);
    EXPECT_DOUBLE_EQ(car->y, 26);
    // The art is drawn for cells of 60, so the scale is 52.5 / 60 = 0.875. A car of 120 units then
    // measures 105, which is two cells of 52.5.
    EXPECT_DOUBLE_EQ(car->scaleX, 0.875);
    EXPECT_DOUBLE_EQ(car->scaleY, 0.875);
    // Scaled, a two-cell car is exactly two cells long.
    EXPECT_DOUBLE_EQ(car->getBounds(nullptr).width, 2 * GridCore::gridW);
}

TEST_F(GridPiecesTest, CrashPointShiftsAQuarterOfTheDrawnWidth) {
    struct Case { int angle; int wantX, wantY; };
    // First placement: the art is unturned and unscaled, 120 wide, so the shift is 30.
    for (const Case& c : {Case{0, 180, 120}, Case{1, 240, 180}, Case{2, 240, 180}, Case{3, 180, 120}}) {
        // The head centre is (210, 150). Angles 0 and 3 take the shift of 30 off both coordinates,
        // giving (180, 120); angles 1 and 2 add it to both, giving (240, 180).
        auto car = PieceFactory::createCar(3, 2, 2, c.angle, "RED", false);
        EXPECT_EQ(car->posCenterX, c.wantX) << "angle " << c.angle;
        EXPECT_EQ(car->posCenterY, c.wantY) << "angle " << c.angle;
    }
    // A later placement measures the car as drawn then: turned upright it is 60 wide.
    auto car = PieceFactory::createCar(3, 2, 2, 1, "RED", false);
    // The car already has its turn by now, so the width measured is 60 and the shift is 60 / 4 =
    // 15, where the first placement used 30.
    car->updateObject(4, 4, 1);
    EXPECT_EQ(car->posAbsX, 270);
    EXPECT_EQ(car->posCenterX, 270 + 15);
    EXPECT_EQ(show(car->occupiedCells), "(4, 4)(4, 3)");
    EXPECT_EQ(car->tileLength, 2);
    EXPECT_EQ(car->objectType, GridObject::OBJECT_CAR);

    GridCore::setGridSize(8);
    auto small = PieceFactory::createCar(1, 0, 2, 0, "RED", false);
    // The cut head centre is 78 and the shift is still 30, since a first placement measures the
    // art before scaling: 78 - 30 = 48. A shift from the scaled width of 105 would give another
    // value.
    EXPECT_EQ(small->posCenterX, 48);
}

TEST_F(GridPiecesTest, ObstaclesCoverCellsByTypeAndMarkThemInTheSearchMap) {
    struct Case { int type; int angle; Cell head; std::string want; };
    // Type 1 covers two cells, type 2 three and type 3 one; the other types covered here take
    // none. With type 2 at (5, 1) and angle 3 the body runs downwards: (5, 1), (5, 2), (5, 3).
    for (const Case& c : {Case{1, 0, {3, 3}, "(3, 3)(2, 3)"}, Case{2, 2, {0, 0}, "(0, 0)(1, 0)(2, 0)"},
                          Case{2, 3, {5, 1}, "(5, 1)(5, 2)(5, 3)"}, Case{3, 1, {4, 4}, "(4, 4)"}, Case{4, 0, {2, 2}, ""},
                          Case{0, 0, {2, 2}, ""}, Case{9, 0, {2, 2}, ""}}) {
        // A new map for each case, so marks from the case before are not counted again.
        AStarMap map(7, 7);
        // The map must be in place before the obstacle is created, because creating it is what
        // marks the cells.
        GridObject::setSearchMap(&map);
        // The record's length is ignored: the type decides.
        auto obstacle = PieceFactory::createObstacle(c.head.x, c.head.y, 5, c.angle, c.type);
        EXPECT_EQ(show(obstacle->occupiedCells), c.want) << "type " << c.type;
        EXPECT_EQ(obstacle->objectType, GridObject::OBJECT_OBSTACLE);
        // Counting over the whole 7 x 7 map catches stray marks. Together with the cell-by-cell
        // check below, equal counts mean that exactly the covered cells are marked.
        int marked = 0;
        for (int x = 0; x < 7; ++x) {
            for (int y = 0; y < 7; ++y) marked += map.getCellType(x, y) == AStarMap::CELL_OBSTACLE;
        }
        EXPECT_EQ(marked, static_cast<int>(obstacle->occupiedCells.size())) << "type " << c.type;
        for (const Cell& cell : obstacle->occupiedCells) {
            EXPECT_EQ(map.getCellType(cell.x, cell.y), AStarMap::CELL_OBSTACLE) << "type " << c.type << " cell " << cell;
        }
        EXPECT_TRUE(obstacle->cacheAsBitmap);
    }
}

TEST_F(GridPiecesTest, AnObstacleWithoutABoardIsPlacedAndSaysWhyNothingIsMarked) {
    auto obstacle = PieceFactory::createObstacle(2, 2, 2, 0, 1, logged);
    // A missing map stops the marking alone: the obstacle still knows its cells, here the head and
    // the one to its left.
    EXPECT_EQ(show(obstacle->occupiedCells), "(2, 2)(1, 2)");
    EXPECT_TRUE(log->contains("no search map")) << (log->lines().empty() ? "" : log->lines()[0]);
}

TEST_F(GridPiecesTest, ObstacleArtFrameFollowsTheTypeAndVariantsFollowTheCounters) {
    struct Case { int type; int twoCount, threeCount; int wantFrame; const char* child; int wantVariant; };
    // Type 1 takes its variant from twoCount and type 2 from threeCount. A count of 0 shows
    // variant 1; the other counts tried show the variant of the same number. Type 7 falls into
    // frame 4 with the decoration. A wantVariant of 0 means there is no variant to check.
    for (const Case& c : {Case{1, 0, 0, 1, "car", 1}, Case{1, 3, 0, 1, "car", 3}, Case{2, 1, 4, 2, "truck", 4},
                          Case{2, 1, 5, 2, "truck", 5}, Case{3, 2, 2, 3, "block", 0}, Case{4, 2, 2, 4, "decoration", 0},
                          Case{7, 2, 2, 4, "decoration", 0}}) {
        auto obstacle = PieceFactory::createObstacle(3, 3, 0, 0, c.type, {false, c.twoCount, c.threeCount, {}});
        EXPECT_EQ(obstacle->currentFrame(), c.wantFrame) << "type " << c.type;
        EXPECT_EQ(obstacle->type, c.type);
        // Only the part of the shown frame is there, so the box is the box of what is seen.
        ASSERT_EQ(obstacle->numChildren(), 1) << "type " << c.type;
        const auto part = obstacle->getChildByName(c.child);
        ASSERT_NE(part, nullptr) << "type " << c.type << " lacks " << c.child;
        if (c.wantVariant) {
            EXPECT_EQ(std::dynamic_pointer_cast<Clip>(part)->currentFrame(), c.wantVariant) << "type " << c.type;
        }
    }
}

TEST_F(GridPiecesTest, ArtBoxesMatchTheCellsTheyStandFor) {
    auto car = GridCar::create();
    // The origin is the head's centre. The box runs from -90 to 30 across, which is the head cell
    // (-30 to 30) and the cell behind it (-90 to -30).
    EXPECT_EQ(car->getBounds(car.get()), (Rect{-90, -30, 120, 60}));
    // The collision box is smaller than the art: 10 units short at each end and 12 at each side.
    // That margin keeps cars on neighbouring cells from touching.
    EXPECT_EQ(car->hitCar->getBounds(car.get()), (Rect{-80, -18, 100, 36}));
    EXPECT_FALSE(car->hitCar->visible);
    auto target = GridTarget::create();
    EXPECT_EQ(target->getBounds(target.get()), (Rect{-90, -30, 120, 60}));
    struct Case { int type; Rect within; };
    for (const Case& c : {Case{1, {-90, -30, 120, 60}}, Case{2, {-150, -30, 180, 60}}, Case{3, {-30, -30, 60, 60}},
                          Case{4, {-30, -30, 60, 60}}}) {
        auto obstacle = PieceFactory::createObstacle(0, 0, 0, 0, c.type);
        const Rect box = obstacle->getBounds(obstacle.get());
        // Needed before the limits below, since a part that draws nothing could lie within them
        // and pass.
        EXPECT_FALSE(box.isEmpty()) << "type " << c.type;
        EXPECT_GE(box.left(), c.within.left()) << "type " << c.type;
        EXPECT_GE(box.top(), c.within.top()) << "type " << c.type;
        EXPECT_LE(box.right(), c.within.right()) << "type " << c.type;
        EXPECT_LE(box.bottom(), c.within.bottom()) << "type " << c.type;
    }
}

// Cars that stand on neighbouring cells must never count as touching, on any grid; cars that
// share a cell must.
TEST_F(GridPiecesTest, OnlyCarsThatShareACellCollide) {
    struct Placement { int x, y, angle; };
    struct Case { const char* what; Placement a, b; bool collide; };
    const std::vector<Case> cases = {
        {"side by side", {3, 1, 0}, {3, 2, 0}, false},
        {"nose to tail", {3, 1, 0}, {1, 1, 0}, false},
        {"head to head", {2, 1, 0}, {3, 1, 2}, false},
        {"T without touching", {3, 3, 1}, {2, 3, 0}, false},
        {"corner to corner", {2, 2, 0}, {3, 3, 1}, false},
        {"upright neighbours", {2, 3, 1}, {3, 3, 3}, false},
        {"one cell shared in line", {3, 1, 0}, {4, 1, 0}, true},
        {"crossing", {2, 2, 0}, {2, 3, 1}, true},
        {"same cells", {4, 4, 3}, {4, 4, 3}, true},
        {"head on the other's tail, upright", {3, 3, 1}, {3, 4, 1}, true},
    };
    // The scale and the cut to whole units change with the grid, so each case runs on three sizes.
    // Nose to tail on the 8 grid, the heads are drawn at 183 and 78, 105 apart; the collision box
    // is 100 * 0.875 = 87.5 long, which leaves a gap of 17.5.
    for (int n : {6, 7, 8}) {
        GridCore::setGridSize(n);
        for (const Case& c : cases) {
            Container board;
            // Both cars hang in one container, so their boxes are compared in the same space.
            auto a = board.addChild(PieceFactory::createCar(c.a.x, c.a.y, 2, c.a.angle, "RED", false));
            auto b = board.addChild(PieceFactory::createCar(c.b.x, c.b.y, 2, c.b.angle, "BLUE", false));
            EXPECT_EQ(a->hitCar->hitTestObject(*b->hitCar), c.collide) << c.what << " on " << n << "x" << n;
        }
    }
}

TEST_F(GridPiecesTest, ACarParksOnlyWhenItsBoxReachesItsSpot) {
    struct Case { const char* what; int x, y, angle; bool parks; };
    // The spot spans 180 to 300 across and 120 to 180 down. A car one row below has its collision
    // box from 192 to 228 down, 12 short of the spot; the upright one spans 312 to 348 across,
    // again 12 away. A car at (3, 2) facing left covers the same two cells as the spot, so it
    // parks.
    for (const Case& c : {Case{"on the spot", 4, 2, 0, true}, Case{"on the spot the other way round", 3, 2, 2, true},
                          Case{"one row below", 4, 3, 0, false}, Case{"upright beside the head", 5, 2, 1, false}}) {
        Container board;
        auto spot = board.addChild(PieceFactory::createTarget(4, 2, 2, 0, "GREEN", false));
        auto car = board.addChild(PieceFactory::createCar(c.x, c.y, 2, c.angle, "GREEN", false));
        EXPECT_EQ(car->hitCar->hitTestObject(*spot), c.parks) << c.what;
    }
}

TEST_F(GridPiecesTest, ATouchAnywhereOnACarReportsTheCar) {
    Stage stage;
    auto car = stage.addChild(PieceFactory::createCar(3, 2, 2, 0, "RED", true));
    // The drawn car spans 120 to 240 across and 120 to 180 down. The points are its head, its
    // tail, a corner and one just past the seam of the two cells; each must give the car itself,
    // not a part inside it.
    for (const Point& p : {Point{210, 150}, Point{155, 150}, Point{125, 125}, Point{181, 150}}) {
        EXPECT_EQ(stage.hitTarget(p.x, p.y), car.get()) << p.x << ", " << p.y;
    }
    // 10 units beyond the nose, nothing is hit and the stage itself answers.
    EXPECT_EQ(stage.hitTarget(250, 150), &stage);
}

TEST_F(GridPiecesTest, ColourPicksTheLabelledFrameAndUnknownNamesChangeNothing) {
    auto car = GridCar::create();
    // Set before the unknown name below, so that its message reaches the log this test reads.
    car->logSink = logged.log;
    EXPECT_EQ(car->color, "BLUE");
    EXPECT_EQ(car->currentLabel(), "BLUE");
    for (const char* colour : {"RED", "GREEN", "YELLOW", "ORANGE", "PURPLE"}) {
        car->setColor(colour);
        EXPECT_EQ(car->currentLabel(), colour);
        EXPECT_EQ(car->color, colour);
    }
    // Labels match by exact case, so "red" is unknown and the car keeps the last good colour from
    // the loop.
    car->setColor("red");
    EXPECT_EQ(car->color, "PURPLE");
    EXPECT_EQ(car->currentLabel(), "PURPLE");
    EXPECT_TRUE(log->contains("unknown colour \"red\""));

    auto target = GridTarget::create();
    target->setColor("ORANGE");
    EXPECT_EQ(target->currentLabel(), "ORANGE");
    target->setColor("");
    EXPECT_EQ(target->color, "ORANGE");
}

TEST_F(GridPiecesTest, CarNumbersShowOnCarsAndUprightOnSpots) {
    struct Case { int angle; double wantNumberRotation; };
    for (bool numbers : {false, true}) {
        // The number turns against the spot: 90 and -90 give 0, while 180 and 180, or 270 and 90,
        // give a full turn of 360. The check on the sum adds another 360 before fmod so that a
        // negative sum could not leave a negative remainder.
        for (const Case& c : {Case{0, 0}, Case{1, -90}, Case{2, 180}, Case{3, 90}}) {
            auto target = PieceFactory::createTarget(3, 3, 2, c.angle, "YELLOW", numbers);
            EXPECT_EQ(target->numClip->visible, numbers) << "angle " << c.angle;
            EXPECT_DOUBLE_EQ(target->numClip->rotation, c.wantNumberRotation) << "angle " << c.angle;
            // The spot's turn and the number's turn cancel out.
            EXPECT_DOUBLE_EQ(std::fmod(target->rotation + target->numClip->rotation + 360, 360), 0) << "angle " << c.angle;
            auto car = PieceFactory::createCar(3, 3, 2, c.angle, "YELLOW", numbers);
            EXPECT_EQ(car->clip->currentFrame(), numbers ? 2 : 1) << "angle " << c.angle;
        }
    }
}

TEST_F(GridPiecesTest, ACarsNumberAndShapeStayUprightWhileItTurns) {
    Stage stage;
    auto car = PieceFactory::createCar(3, 3, 2, 1, "PURPLE", true);
    stage.addChild(car);
    // As made (facing down), parked facing each way, and caught half-way through a turn.
    for (double rotation : {90.0, 0.0, 180.0, -90.0, 37.5, 450.0}) {
        // The first angle is the one the car was made with, so nothing is set and the marks are
        // checked as the factory left them. For the others, keepMarksUpright has to run after the
        // rotation changes.
        if (rotation != car->rotation) {
            car->rotation = rotation;
            car->keepMarksUpright();
        }
        for (const auto& part : {car->clip, car->aidClip}) {
            // The part's own x axis, seen on the stage, points right: a "6" never reads "9".
            const Point o = part->localToGlobal({0, 0});
            const Point x = part->localToGlobal({1, 0});
            // A step of 1 along the part's own x axis must go right on the stage with no rise or
            // fall. Only the direction counts; its length may be scaled.
            EXPECT_GT(x.x - o.x, 0) << part->name << " at " << rotation;
            EXPECT_NEAR(x.y - o.y, 0, 1e-9) << part->name << " at " << rotation;
        }
    }
}

TEST_F(GridPiecesTest, ACarAndItsSpotShowTheSameFixedNumber) {
    struct Case { const char* colour; const char* number; };
    for (const Case& c : {Case{"RED", "1"}, Case{"BLUE", "2"}, Case{"GREEN", "3"}, Case{"YELLOW", "4"},
                          Case{"ORANGE", "5"}, Case{"PURPLE", "6"}}) {
        auto car = PieceFactory::createCar(3, 3, 2, 0, c.colour, true);
        auto target = PieceFactory::createTarget(3, 3, 2, 0, c.colour, true);
        EXPECT_EQ(car->as<TextField>("clip/badge/numTxt")->text, c.number) << c.colour;
        EXPECT_EQ(target->as<TextField>("numClip/badge/numTxt")->text, c.number) << c.colour;
    }
}

TEST_F(GridPiecesTest, TheGlowPlaysOnceAndComesBackToItsStillFrame) {
    Stage stage;
    auto target = stage.addChild(PieceFactory::createTarget(3, 3, 2, 0, "RED", false));
    auto glow = target->glowClip;
    ASSERT_EQ(glow->currentFrame(), 1);
    glow->gotoAndPlay(2);
    int highest = 0;
    // Ten ticks more than the glow has frames, so a glow that looped instead of stopping would be
    // caught still playing.
    for (int i = 0; i < TargetArt::GLOW_FRAMES + 10; ++i) {
        stage.tick();
        highest = std::max(highest, glow->currentFrame());
    }
    EXPECT_EQ(highest, TargetArt::GLOW_FRAMES - 1);   // the last frame hands straight back to 1
    EXPECT_EQ(glow->currentFrame(), 1);
    EXPECT_FALSE(glow->isPlaying());
}

TEST_F(GridPiecesTest, CellMarkersSitOnCellCornersAndTheBackgroundCoversTheBoard) {
    GridCore::setGridSize(8);
    auto plus = PieceFactory::createPlus(3, 5);
    // A marker sits at the cell's top left corner, 3 * 52.5 = 157.5 across and 5 * 52.5 = 262.5
    // down, without the half cell that pieces add and without cutting the fraction.
    EXPECT_DOUBLE_EQ(plus->x, 3 * 52.5);
    EXPECT_DOUBLE_EQ(plus->y, 5 * 52.5);
    EXPECT_DOUBLE_EQ(plus->scaleX, 0.875);
    EXPECT_TRUE(plus->cacheAsBitmap);
    auto background = PieceFactory::createBackground();
    EXPECT_EQ(background->name, "gridBG");
    // 8 * 52.5 is 420, the same size a 7 grid gives with cells of 60.
    EXPECT_EQ(background->getBounds(background.get()), (Rect{0, 0, 420, 420}));
}

}  // namespace
}  // namespace zembra
