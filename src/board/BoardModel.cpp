/*
 * Turns a level record into pieces on a grid, then carries a finger's path through to a drive and
 * an outcome. Press, move and release build the current car's path through plotLine, and release
 * hands it to startDrive. From there advanceTo steps the drives along their curves, which leads to
 * a crash, a stop, a parked car, a win or a loss. Drives refer to cars by index into cars_, so
 * that list must keep its order once the level is set up. Drives that end during a step are only
 * flagged, and are erased once the loop is over.
 */
#include "board/BoardModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "board/CarColors.h"

namespace zembra {

namespace {

// Clock steps are sums of frame times; a hair of rounding must not cost a whole extra frame.
constexpr double TIME_EPSILON_MS = 1e-6;

// Counts columns plus rows between the cells: a side neighbour gives 1, while the same cell gives
// 0 and a diagonal one 2, so both of those fail.
bool orthogonallyAdjacent(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

// The head comes first and the rest trail behind it, an order endReplay relies on when it takes
// the front cell as the head. A length of 0 gives no cells.
std::vector<Cell> pieceCells(Cell head, int angle, int length) {
    std::vector<Cell> cells;
    const Cell step = BoardGeometry::trailingStep(angle);
    for (int k = 0; k < length; ++k) cells.push_back({head.x + step.x * k, head.y + step.y * k});
    return cells;
}

Rect boxAt(const Rect& local, Point position, double rotation, double scale) {
    return Matrix::fromTransform(position.x, position.y, scale, scale, rotation).apply(local);
}

// Purple and blue cars keep an even pace; the others ease out at the end of a drive.
Ease playerEase(const std::string& color) {
    std::string upper = color;
    // The lambda takes an unsigned char because toupper is undefined for negative char values.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper == CarColors::COLOR_PURPLE || upper == CarColors::COLOR_BLUE ? Ease::Linear : Ease::QuadOut;
}

}  // namespace

// Members are initialised in the order the class declares them, so geometry_ must stay declared
// before search_, which takes its size from it.
BoardModel::BoardModel() : search_(geometry_.cells(), geometry_.cells()) {}

BoardModel::BoardModel(const LevelRecord& record, const std::map<std::string, double>& speeds)
    : geometry_(record.hasConfig ? record.gridXY : BoardGeometry::DEFAULT_GRID_SIZE),
      search_(geometry_.cells(), geometry_.cells()) {
    // A record without a config has no budget, so its first real release takes movesLeft to -1, is
    // clamped to 0 and counts as the last move.
    budget = record.hasConfig ? record.bestMoves : 0;
    movesLeft = budget;
    const double scale = geometry_.artScale();
    for (const PieceRecord& entry : record.targets) {
        Spot spot{entry.color, {entry.posX, entry.posY}, BoardGeometry::normalizeAngle(entry.angle), {}, {}};
        spot.cells = pieceCells(spot.head, spot.angle, std::max(0, entry.gridLength));
        spot.box = boxAt(SPOT_BOX, geometry_.restPoint(spot.head), 90.0 * spot.angle, scale);
        const auto same = std::find_if(spots_.begin(), spots_.end(), [&](const Spot& s) { return s.color == spot.color; });
        // A repeated colour replaces the earlier spot in its slot, so the list keeps the order of
        // first appearance and spot() has one match per colour.
        if (same != spots_.end()) *same = std::move(spot); else spots_.push_back(std::move(spot));
    }
    for (const PieceRecord& entry : record.cars) {
        Car car;
        car.color = entry.color;
        car.head = {entry.posX, entry.posY};
        car.angle = BoardGeometry::normalizeAngle(entry.angle);
        car.position = geometry_.restPoint(car.head);
        car.rotation = 90.0 * car.angle;
        const auto speed = speeds.find(car.color);
        car.speed = speed == speeds.end() ? DEFAULT_SPEED : speed->second;
        const std::size_t at = indexOf(car.color);
        if (at < cars_.size()) cars_[at] = std::move(car); else cars_.push_back(std::move(car));
    }
    for (const PieceRecord& entry : record.obstacles) {
        Obstacle obstacle{entry.type, {entry.posX, entry.posY}, BoardGeometry::normalizeAngle(entry.angle), {}};
        obstacle.cells = pieceCells(obstacle.head, obstacle.angle, obstacleLength(entry.type));
        // Drawing and route search read the same marks: isObstacle looks them up here too, so a
        // filled gap and a finger's single step obey the same walls.
        for (const Cell& c : obstacle.cells) search_.setCell(c.x, c.y, AStarMap::CELL_OBSTACLE);
        obstacles_.push_back(std::move(obstacle));
    }
}

// ---- Pieces ----

std::size_t BoardModel::indexOf(const std::string& color) const {
    // An unknown colour gives cars_.size(), which callers must test for before indexing.
    std::size_t i = 0;
    while (i < cars_.size() && cars_[i].color != color) ++i;
    return i;
}

BoardModel::Car* BoardModel::findCar(const std::string& color) {
    const std::size_t i = indexOf(color);
    return i < cars_.size() ? &cars_[i] : nullptr;
}

const BoardModel::Car* BoardModel::car(const std::string& color) const {
    const std::size_t i = indexOf(color);
    return i < cars_.size() ? &cars_[i] : nullptr;
}

const BoardModel::Spot* BoardModel::spot(const std::string& color) const {
    for (const Spot& s : spots_) {
        if (s.color == color) return &s;
    }
    return nullptr;
}

// Works from the drawn position and heading, not from head and angle, so it holds for a car that
// has driven away. The quotient is cut toward zero: a heading of 135 gives 1.5, then 1, while -135
// gives -1, folded to 3.
std::vector<Cell> BoardModel::carCells(const Car& car) const {
    // The heading is in (-180, 180]: folding the cut quotient gives up (-90) as 3 and left as 2.
    const int angle = BoardGeometry::normalizeAngle(static_cast<int>(std::trunc(car.rotation / 90.0)));
    return pieceCells(geometry_.cellAt(car.position), angle, CAR_LENGTH);
}

Rect BoardModel::carBox(Point position, double rotation, double scale) { return boxAt(CAR_BOX, position, rotation, scale); }

Rect BoardModel::carBox(const Car& car) const { return carBox(car.position, car.rotation, geometry_.artScale()); }

// Any overlap of the two boxes is enough; the car need not fill its spot. A car whose colour has
// no spot is never on one.
bool BoardModel::onSpot(const Car& car) const {
    const Spot* s = spot(car.color);
    return s && carBox(car).intersects(s->box);
}

// ---- Budget and outcome ----

int BoardModel::parkedCount() const {
    return static_cast<int>(std::count_if(cars_.begin(), cars_.end(), [](const Car& c) { return c.parked; }));
}

// True for a board without cars, so endDrive and endReplay ask only after a car has parked.
bool BoardModel::allParked() const {
    return std::all_of(cars_.begin(), cars_.end(), [](const Car& c) { return c.parked; });
}

// Leaves outOfMoves_ alone, unlike release, so counting a replay's moves down to 0 does not by
// itself block the next press.
void BoardModel::spendMove() {
    --movesLeft;
    if (movesLeft < 0) movesLeft = 0;
}

// Paths of up to 3 points count as length 2. At speed 2, 3 points take 1 second and 4 points take
// 2; at speed 10, 2 points would take 0.2 and are raised to 0.3.
double BoardModel::driveDuration(int points, double speed) {
    if (!std::isfinite(speed) || speed <= 0) speed = DEFAULT_SPEED;
    const double length = points > 3 ? points : 2;
    return std::max(length / speed, MIN_DRIVE_SECONDS);
}

// ---- Events ----

void BoardModel::begin() { events_.clear(); }

void BoardModel::emit(BoardEvent::Kind kind, const std::string& color, const std::string& other) {
    BoardEvent e;
    e.kind = kind;
    e.color = color;
    e.other = other;
    events_.push_back(std::move(e));
}

// ---- Drawing ----

bool BoardModel::isObstacle(Cell cell) const {
    return search_.getCellType(cell.x, cell.y) == AStarMap::CELL_OBSTACLE;
}

bool BoardModel::isOwnSpot(Cell cell, const std::string& color) const {
    const Spot* s = spot(color);
    return s && std::find(s->cells.begin(), s->cells.end(), cell) != s->cells.end();
}

// After dropPath or a crash hasPath stays set, so the result is an empty path rather than null.
const std::vector<Point>* BoardModel::pathOf(const std::string& color) const {
    const Car* c = car(color);
    return c && c->hasPath ? &c->path : nullptr;
}

bool BoardModel::press(Cell cell) {
    begin();
    if (outOfMoves_) return false;
    for (const Car& c : cars_) {
        // Parked and driving cars are passed over, so a press on their cells can still reach a
        // movable car that covers the same cell.
        if (c.parked || isDriving(c.color)) continue;
        const std::vector<Cell> cells = carCells(c);
        if (std::find(cells.begin(), cells.end(), cell) != cells.end()) return pressCar(c.color, geometry_.centre(cell));
    }
    drawing_ = false;
    return false;
}

// Restarts the path from the touched cell and drops whatever was drawn before. A refused car also
// ends any drawing in progress, so later moves cannot extend the previous car's path.
bool BoardModel::pressCar(const std::string& color, Point at) {
    begin();
    if (outOfMoves_) return false;
    Car* c = findCar(color);
    if (!c || c->parked || isDriving(color)) {
        drawing_ = false;
        return false;
    }
    current_ = color;
    drawing_ = true;
    complete_ = false;
    c->path.clear();
    c->path.push_back(geometry_.snap(at));
    c->hasPath = true;
    emit(BoardEvent::Kind::PathChanged, color);
    return true;
}

void BoardModel::pressNothing() {
    begin();
    drawing_ = false;
}

bool BoardModel::dropPath() {
    begin();
    if (!drawing_) return false;
    drawing_ = false;
    complete_ = false;
    if (Car* c = findCar(current_)) {
        c->path.clear();
        // Reported even though the path is now empty, so a view following the events can take the
        // line away.
        emit(BoardEvent::Kind::PathChanged, current_);
    }
    return true;
}

void BoardModel::moveTo(Point at) {
    begin();
    if (!drawing_ || complete_) return;
    Car* c = findCar(current_);
    if (!c) return;
    const double side = BoardGeometry::BOARD_SIDE;
    if (at.x < 0 || at.y < 0 || at.x > side || at.y > side) return;
    const Cell fingerCell = geometry_.cellAt(at);
    if (!geometry_.contains(fingerCell) || c->path.empty()) return;
    const Point p = geometry_.centre(fingerCell);
    const Point last = c->path.back();
    // The finger is still in the path's last cell, so there is nothing to add.
    if (p == last) return;
    const Cell lastCell = geometry_.cellAt(last);
    if (orthogonallyAdjacent(fingerCell, lastCell)) {
        plotLine(p);
    } else if (!isObstacle(fingerCell) && !isObstacle(lastCell)) {
        // A fast finger may jump from (1, 1) to (3, 1), or cross a corner to (2, 2); neither is a
        // side neighbour, so the cells between come from the search.
        fillGap(lastCell, fingerCell);
    }
}

void BoardModel::fillGap(Cell from, Cell to) {
    // The search runs from the finger's cell back to the path's end; its route starts at the
    // path's end, leaves the finger's cell out, and is plotted in that order.
    if (!search_.setEndPoints(to.x, to.y, from.x, from.y)) return;
    const auto route = search_.solve();
    // The path stays as it was; the event carries both ends of the gap that could not be bridged.
    if (!route) {
        BoardEvent e;
        e.kind = BoardEvent::Kind::NoRoute;
        e.color = current_;
        e.from = from;
        e.to = to;
        events_.push_back(std::move(e));
        return;
    }
    // The route's first cell is already the path's end, which plotLine accepts without adding it
    // again. A false from plotLine ends the run, since the path was completed, cut back or
    // blocked.
    for (const Cell& cell : *route) {
        if (isObstacle(cell)) break;
        if (!plotLine(geometry_.centre(cell))) break;
    }
}

// Returns true when the cell was added or is already the path's end. False covers a cell off the
// grid or on an obstacle, but also two successful changes, completing the path and cutting it
// back, after which further cells must not follow.
bool BoardModel::plotLine(Point p) {
    Car* c = findCar(current_);
    if (!c) return false;
    const Cell cell = geometry_.cellAt(p);
    if (!geometry_.contains(cell) || isObstacle(cell)) return false;

    std::vector<Point>& path = c->path;
    const auto indexOfCell = [&](Cell wanted) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (geometry_.cellAt(path[i]) == wanted) return static_cast<int>(i);
        }
        return -1;
    };
    if (isOwnSpot(cell, c->color)) {
        // Into the cell entered, then the other one: the path is complete and ignores the finger
        // from here on, while the release still starts the drive.
        if (indexOfCell(cell) < 0) path.push_back(geometry_.centre(cell));
        // Entering a spot of (4, 2) and (5, 2) at (4, 2) adds (5, 2) as well; cells already on the
        // path are not added twice.
        for (const Cell& other : spot(c->color)->cells) {
            if (other != cell && indexOfCell(other) < 0) path.push_back(geometry_.centre(other));
        }
        complete_ = true;
        emit(BoardEvent::Kind::PathChanged, c->color);
        return false;
    }
    const int at = indexOfCell(cell);
    // With path A, B, C, D and the finger back on B, at is 1 and the path shrinks to A, B. The
    // last cell is excluded because there is nothing behind it to cut.
    if (path.size() > 1 && at >= 0 && at != static_cast<int>(path.size()) - 1) {
        path.resize(static_cast<std::size_t>(at) + 1);   // back over the path: cut it here
        emit(BoardEvent::Kind::PathChanged, c->color);
        return false;
    }
    if (at < 0) {
        path.push_back(geometry_.centre(cell));
        emit(BoardEvent::Kind::PathChanged, c->color);
    }
    return true;
}

bool BoardModel::release() {
    begin();
    if (!drawing_) return false;
    drawing_ = false;
    const std::size_t i = indexOf(current_);
    if (i >= cars_.size() || cars_[i].path.size() < 2) return false;   // a tap: nothing moves, nothing is spent
    // The move is paid for at the start of the drive. With one move left, outOfMoves_ is set while
    // the car is still under way, and endDrive settles the outcome when it stops.
    --movesLeft;
    if (movesLeft <= 0) outOfMoves_ = true;   // the last move: no further path until the next set-up
    if (movesLeft < 0) movesLeft = 0;
    startDrive(i, cars_[i].path, playerEase(cars_[i].color), false);
    return true;
}

// ---- Drives ----

bool BoardModel::replay(const std::string& color, const std::vector<Point>& path) {
    begin();
    if (path.size() < 2) return false;
    const std::size_t i = indexOf(color);
    if (i >= cars_.size()) return false;
    // Ease-out for every colour: the valet drives smoothly whatever the player's cars do.
    startDrive(i, path, Ease::QuadOut, true);
    return true;
}

// The curve begins at the car's present position, not at the path's first point, so a car taken
// over in mid-drive goes on from where it is.
void BoardModel::startDrive(std::size_t car, const std::vector<Point>& path, Ease ease, bool replay) {
    Car& c = cars_[car];
    // A new drive of a car takes it from any drive it was on.
    for (Drive& d : drives_) {
        if (d.car == car) d.ended = true;
    }
    std::erase_if(drives_, [](const Drive& d) { return d.ended; });
    Drive d;
    d.car = car;
    d.curve = std::make_shared<const SoftBezierPath>(c.position, path);
    const double seconds = driveDuration(static_cast<int>(path.size()), c.speed);
    d.durationMs = seconds * 1000.0;
    d.ease = ease;
    d.replay = replay;
    // Starting from the current clock makes the first step count only the time since this call.
    d.lastSeenMs = now_;
    drives_.push_back(std::move(d));
    BoardEvent e;
    e.kind = BoardEvent::Kind::DriveStarted;
    e.color = c.color;
    e.replay = replay;
    e.seconds = seconds;
    events_.push_back(std::move(e));
}

// An unknown colour gives an index past the last car, which no drive holds, so the answer is
// false.
bool BoardModel::isDriving(const std::string& color) const {
    const std::size_t i = indexOf(color);
    return std::any_of(drives_.begin(), drives_.end(), [i](const Drive& d) { return d.car == i && !d.ended; });
}

bool BoardModel::anyDriving() const {
    return std::any_of(drives_.begin(), drives_.end(), [](const Drive& d) { return !d.ended; });
}

// A time that is not finite is ignored; otherwise it would spread into the elapsed time of the
// running drives. advanceTo then steps them by zero.
void BoardModel::setTime(double ms) {
    if (std::isfinite(ms)) now_ = ms;
}

void BoardModel::haltDrives() { drives_.clear(); }

void BoardModel::advanceTo(double ms) {
    begin();
    setTime(ms);
    // Indexes, not iterators: a drive's end never adds one, but it may end others.
    for (std::size_t i = 0; i < drives_.size(); ++i) {
        // A drive flagged by an earlier one in this loop, through a crash or a loss, does not move
        // again.
        if (!drives_[i].ended) step(drives_[i]);
    }
    std::erase_if(drives_, [](const Drive& d) { return d.ended; });
}

void BoardModel::step(Drive& d) {
    d.elapsedMs += now_ - d.lastSeenMs;
    d.lastSeenMs = now_;
    // If the frame times add up to 999.9999999 of 1000 ms, the drive is done now instead of one
    // frame later. It then samples at exactly 1.0, so the car lands on the curve's end.
    const bool done = d.elapsedMs + TIME_EPSILON_MS >= d.durationMs;
    const SoftBezierPath::Sample s = d.curve->sampleAt(done ? 1.0 : ease(d.ease, d.elapsedMs / d.durationMs));
    Car& c = cars_[d.car];
    c.position = s.position;
    // A sample without a heading leaves the car facing as it did.
    if (s.headingDegrees) c.rotation = *s.headingDegrees;

    if (d.replay) {
        events_.push_back({BoardEvent::Kind::Moved, c.color, {}, true});
    } else {
        trimPath(c);
        BoardEvent moved{BoardEvent::Kind::Moved, c.color, {}, false};
        moved.pathLeft = static_cast<int>(c.path.size());
        events_.push_back(std::move(moved));
        // Tests the other cars whether they are driving, standing or parked. A hit flags this
        // drive as ended, so the check below returns and no Stopped event follows the crash.
        for (std::size_t other = 0; other < cars_.size(); ++other) {
            if (other == d.car) continue;
            if (carBox(c).intersects(carBox(cars_[other]))) crash(d.car, other);
        }
    }
    if (d.ended || !done) return;
    // Gone before its end is handled, so the end sees it neither driving nor counted.
    d.ended = true;
    if (d.replay) endReplay(d); else endDrive(d);
}

// Drops the cells behind the car: with path A, B, C and the car now in B, B and C remain. While it
// is still at the front, or off the path's cells, nothing changes and no event is sent.
void BoardModel::trimPath(Car& car) {
    const Point here = geometry_.snap(car.position);
    const auto at = std::find(car.path.begin(), car.path.end(), here);
    if (at == car.path.end() || at == car.path.begin()) return;
    car.path.erase(car.path.begin(), at);
    emit(BoardEvent::Kind::PathChanged, car.color);
}

// Sets no outcome. crashing_ stays set for the rest of this board's life and keeps endDrive from
// declaring a loss. The drives are flagged, not erased, because step still holds a reference to
// one of them.
void BoardModel::crash(std::size_t driver, std::size_t struck) {
    crashing_ = true;
    for (const std::size_t i : {driver, struck}) {
        cars_[i].path.clear();
        cars_[i].hasPath = true;
    }
    for (Drive& d : drives_) {
        if (d.car == driver || d.car == struck) d.ended = true;
    }
    emit(BoardEvent::Kind::Crashed, cars_[driver].color, cars_[struck].color);
}

void BoardModel::endDrive(const Drive& d) {
    Car& c = cars_[d.car];
    emit(BoardEvent::Kind::Stopped, c.color);
    if (!onSpot(c)) {
        // Off its spot: with moves left it stays where it stopped and can be given a new path.
        // A crash under way replays the level, which is never a lost one.
        if (movesLeft <= 0 && !crashing_) lose(c);
        return;
    }
    c.parked = true;
    emit(BoardEvent::Kind::Parked, c.color);
    if (allParked()) {
        c.path.clear();
        outcome_ = Outcome::Won;
        // Events come in the order Stopped, Parked, Won, with the last car parked named in all
        // three.
        emit(BoardEvent::Kind::Won, c.color);
    } else if (!anyDriving() && movesLeft <= 0 && !crashing_) {
        lose(c);   // nothing else is driving and no move is left for the cars still out
    }
}

// Flags the drives rather than clearing the list, since advanceTo is still looping over it. Cars
// stopped this way get no Stopped event of their own.
void BoardModel::lose(const Car& car) {
    outcome_ = Outcome::Lost;
    for (Drive& d : drives_) d.ended = true;
    emit(BoardEvent::Kind::Lost, car.color);
}

void BoardModel::endReplay(const Drive& d) {
    Car& c = cars_[d.car];
    // Every replayed car snaps onto the grid where it stops, so the next move starts clean.
    const std::vector<Cell> cells = carCells(c);
    // The cells were taken before head, position or rotation change, so the snap starts from where
    // the curve left the car. A heading of -90 becomes angle 3 and rotation 270.
    c.head = cells.front();
    c.angle = BoardGeometry::normalizeAngle(static_cast<int>(std::trunc(c.rotation / 90.0)));
    c.position = geometry_.restPoint(c.head);
    c.rotation = 90.0 * c.angle;
    events_.push_back({BoardEvent::Kind::Stopped, c.color, {}, true});
    if (!onSpot(c)) return;   // it stays; the replay goes on with the next move
    // A replay may drive a car that is already parked; it is then not reported as parked a second
    // time.
    if (!c.parked) {
        c.parked = true;
        events_.push_back({BoardEvent::Kind::Parked, c.color, {}, true});
    }
    if (!allParked()) return;
    outcome_ = Outcome::Won;
    events_.push_back({BoardEvent::Kind::Won, c.color, {}, true});
}

}  // namespace zembra
