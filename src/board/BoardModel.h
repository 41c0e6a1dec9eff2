// The rules of one level in play, as a value: the grid and its pieces, the search map, the paths
// being drawn, the move budget, the drives along their soft curves, crashes and the outcome. It
// draws nothing, plays nothing and reads no class-wide state, so any number of boards can live
// side by side (the game's board, a solver's trials, a verifier's threads) and a copy is cheap:
// the drive curves are shared between copies, everything else is plain data.
//
// Input goes in as calls: press a car (by cell, or by colour and board point as the view picks
// it), move the finger to a board point, release, replay a stored move, advance the clock. After
// each call, events() tells what that call did (a path changed, a drive started, a crash, a car
// parked, the level won or lost); the state can be read at any time.
//
// Drawing: a press starts the car's path at the touched cell; each finger position is offered to
// the path one cell step at a time (a skipped stretch is filled through the search map, stopping
// at the first obstacle); going back over the path cuts it there; reaching the car's own spot
// snaps the path into both of its cells and the finger is ignored from then on. A release with a
// path of two points or more spends a move and starts the drive; a tap costs nothing.
//
// Time: each drive keeps its own elapsed time, advanced by the clock's step since it last moved
// (as the game's tweens are), so a drive started between two frames moves from where it is.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/AStarMap.h"
#include "board/BoardEvent.h"
#include "board/BoardGeometry.h"
#include "board/LevelRecord.h"
#include "runtime/display/Geometry.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/SoftBezierPath.h"

namespace zembra {

class BoardModel {
public:
    static constexpr double MIN_DRIVE_SECONDS = 0.3;
    static constexpr double DEFAULT_SPEED = 2;
    static constexpr int CAR_LENGTH = 2;
    // The crash box, in a car's own units (60 per cell, head cell centred on the origin, facing
    // +x): inside the body, so cars on neighbouring cells never touch.
    static constexpr Rect CAR_BOX{-80, -18, 100, 36};
    // A spot's box in the same units: its two cells.
    static constexpr Rect SPOT_BOX{-90, -30, 120, 60};

    // Cells an obstacle of this type covers: a parked car 2, a truck 3, a block 1; anything else
    // (the decoration 4 included) is shown but covers nothing.
    static constexpr int obstacleLength(int type) {
        constexpr int LENGTHS[] = {0, 2, 3, 1};
        return type >= 1 && type <= 3 ? LENGTHS[type] : 0;
    }

    struct Car {
        std::string color;
        Cell head;            // where it was placed, or where a replay last snapped it
        int angle = 0;        // 0..3, with head
        double speed = DEFAULT_SPEED;
        Point position;       // board point of the head cell's centre, as drawn
        double rotation = 0;  // degrees; the curve's heading while and after a drive
        bool parked = false;
        std::vector<Point> path;   // the drawn path, cell centres; trimmed as the car drives it
        bool hasPath = false;      // a path was started (or cleared by a crash) since the set-up
    };
    struct Spot {
        std::string color;
        Cell head;
        int angle = 0;
        std::vector<Cell> cells;
        Rect box;
    };
    struct Obstacle {
        int type = 0;
        Cell head;
        int angle = 0;
        std::vector<Cell> cells;   // none for a decoration
    };
    enum class Outcome { Playing, Won, Lost };

    // An empty 7 x 7 board with no budget.
    BoardModel();
    // The level as its record sets it up; a colour missing from `speeds` drives at
    // DEFAULT_SPEED. Cars and spots of a colour that appears twice: the later one counts.
    explicit BoardModel(const LevelRecord& record, const std::map<std::string, double>& speeds = {});

    // ---- Pieces ----
    const BoardGeometry& geometry() const { return geometry_; }
    const AStarMap& searchMap() const { return search_; }
    // For the display's obstacles, which mark the cells the model has marked already.
    AStarMap& searchMap() { return search_; }
    // Cars in the order their colours first appear in the record.
    const std::vector<Car>& cars() const { return cars_; }
    const std::vector<Spot>& spots() const { return spots_; }
    const std::vector<Obstacle>& obstacles() const { return obstacles_; }
    const Car* car(const std::string& color) const;
    const Spot* spot(const std::string& color) const;
    // The cells a car covers now: where it stands, from its position and heading.
    std::vector<Cell> carCells(const Car& car) const;
    // The box crash and parking tests use, in board units.
    Rect carBox(const Car& car) const;
    static Rect carBox(Point position, double rotation, double scale);

    // ---- Budget and outcome ----
    // Moves left and the level's budget. Plain values: a host may set them (a replay starts
    // with the full budget again).
    int movesLeft = 0;
    int budget = 0;
    // The last move is spent: no further path until the level is set up again.
    bool outOfMoves() const { return outOfMoves_; }
    bool crashing() const { return crashing_; }
    int parkedCount() const;
    bool allParked() const;
    Outcome outcome() const { return outcome_; }
    // Spends one move (a replay's move, which the caller counts itself); never below 0.
    void spendMove();

    // ---- Drawing ----
    // Picks the car standing on the cell and starts its path there. False (and no drawing) when
    // no car that can move stands there.
    bool press(Cell cell);
    // Picks the car of that colour, touched at a board point (the view knows what was touched).
    bool pressCar(const std::string& color, Point at);
    // A touch on nothing that can move: the drawing ends.
    void pressNothing();
    // The path being drawn is given up: the drawing ends, the car keeps no path and nothing is
    // spent. False when nothing was being drawn.
    bool dropPath();
    // The finger at a board point, or on a cell's centre.
    void moveTo(Point at);
    void moveTo(Cell cell) { moveTo(geometry_.centre(cell)); }
    // The finger lifts: true when a drive started.
    bool release();
    // Offers one cell centre to the current car's path; false tells a caller adding a run of
    // cells to stop.
    bool plotLine(Point p);
    bool isDrawing() const { return drawing_; }
    // The car being drawn for, or the last one ("" before any).
    const std::string& currentCar() const { return current_; }
    // The path reached the car's spot: the finger is ignored until the next press.
    bool pathComplete() const { return complete_; }
    // Null for a car that has had no path since the set-up (and for a colour with no car).
    const std::vector<Point>* pathOf(const std::string& color) const;
    bool isObstacle(Cell cell) const;
    bool isOwnSpot(Cell cell, const std::string& color) const;

    // ---- Drives ----
    // Drives a stored move as the valet does: ease-out, no path line, no crash test, and the car
    // snaps onto the grid where it stops. Spends nothing. False when it moves nothing.
    bool replay(const std::string& color, const std::vector<Point>& path);
    bool isDriving(const std::string& color) const;
    bool anyDriving() const;
    // The clock, in milliseconds. setTime moves it without stepping anything (a drive started
    // now starts from there); advanceTo steps every drive to that time.
    double now() const { return now_; }
    void setTime(double ms);
    void advanceTo(double ms);
    void advance(double ms) { advanceTo(now_ + ms); }
    // Every drive stops where it is; nothing is reported. A lost level does this itself.
    void haltDrives();

    // What the last call did.
    const std::vector<BoardEvent>& events() const { return events_; }

    // Seconds a drive of `points` path points takes at `speed` (a speed that is no positive
    // number counts as DEFAULT_SPEED).
    static double driveDuration(int points, double speed);

private:
    struct Drive {
        std::size_t car = 0;
        std::shared_ptr<const SoftBezierPath> curve;
        double durationMs = 0;
        Ease ease = Ease::QuadOut;
        bool replay = false;
        double elapsedMs = 0;
        double lastSeenMs = 0;
        bool ended = false;
    };

    Car* findCar(const std::string& color);
    std::size_t indexOf(const std::string& color) const;
    void begin();   // a new call: the events of the last one go
    void emit(BoardEvent::Kind kind, const std::string& color, const std::string& other = {});
    void fillGap(Cell from, Cell to);
    void startDrive(std::size_t car, const std::vector<Point>& path, Ease ease, bool replay);
    void step(Drive& drive);
    void trimPath(Car& car);
    void crash(std::size_t driver, std::size_t struck);
    void endDrive(const Drive& drive);
    void endReplay(const Drive& drive);
    void lose(const Car& car);
    bool onSpot(const Car& car) const;

    BoardGeometry geometry_;
    AStarMap search_;
    std::vector<Car> cars_;
    std::vector<Spot> spots_;
    std::vector<Obstacle> obstacles_;
    std::vector<Drive> drives_;   // in start order, which is the order they step in
    std::vector<BoardEvent> events_;
    std::string current_;
    bool drawing_ = false;
    bool complete_ = false;
    bool outOfMoves_ = false;
    bool crashing_ = false;
    Outcome outcome_ = Outcome::Playing;
    double now_ = 0;
};

}  // namespace zembra
