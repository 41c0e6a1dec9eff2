// Path drawing: a touch on a car starts its path at the touched cell, every frame the finger's
// cell is offered to the path (a skipped stretch is filled through the search map), a path that
// reaches the car's own spot snaps into both of its cells, and the release sets the car off.
#include <algorithm>
#include <cstdlib>

#include "board/ColourAid.h"
#include "board/GridMC.h"
#include "runtime/display/EventType.h"
#include "runtime/display/PointerEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/GameContext.h"

namespace zembra {

namespace {

// The index of the point on the path that lies in the cell, or -1.
int indexOfCell(const std::vector<Point>& path, Cell cell) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (GridCore::screenToMapOffset(path[i].x, path[i].y) == cell) return static_cast<int>(i);
    }
    return -1;
}

bool orthogonallyAdjacent(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

}  // namespace

void GridMC::initDraw() {
    if (canvas) removeChild(canvas.get());
    canvas = std::make_shared<Shape>();
    canvas->name = "canvas";
    canvas->mouseEnabled = false;   // the touch belongs to what lies under the line
    addChild(canvas);
    listenForTouches();
}

void GridMC::listenForTouches() {
    if (touchListener_ != 0) return;
    // Capture phase: the board hears the touch before the piece under the finger does.
    touchListener_ = addEventListener(EventType::POINTER_DOWN, [this](Event& e) { onStartDraw(e); }, true);
}

void GridMC::stopListeningForTouches() {
    if (touchListener_ != 0) removeEventListener(touchListener_);
    touchListener_ = 0;
}

void GridMC::listenForDrawing() {
    if (frameListener_ == 0) frameListener_ = addEventListener(EventType::ENTER_FRAME, [this](Event&) { onDraw(); });
    if (releaseListener_ == 0) {
        releaseListener_ = context_.stage.addEventListener(EventType::POINTER_UP, guarded([this](Event&) { onStopDraw(); }));
    }
}

void GridMC::stopListeningForDrawing() {
    if (frameListener_ != 0) removeEventListener(frameListener_);
    frameListener_ = 0;
    if (releaseListener_ != 0) context_.stage.removeEventListener(releaseListener_);
    releaseListener_ = 0;
}

void GridMC::raiseCars() {
    for (const std::string& color : carOrder_) {
        const auto found = gameCars.find(color);
        if (found != gameCars.end()) setChildIndex(found->second, numChildren() - 1);
    }
    if (auto marks = getChildByName(ColourAid::SPOT_MARKS)) setChildIndex(marks, numChildren() - 1);
}

std::shared_ptr<GridCar> GridMC::checkSelectedCar(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o && o != this; o = o->parent()) {
        const auto* car = dynamic_cast<const GridCar*>(o);
        if (!car) continue;
        const auto found = gameCars.find(car->color);
        if (found == gameCars.end() || found->second.get() != car) return nullptr;
        if (car->targetReached || !tweens_.getTweensOf(*car).empty()) return nullptr;
        return found->second;
    }
    return nullptr;
}

bool GridMC::isHittingObstacle(Cell cell) const {
    return astarMap && astarMap->getCellType(cell.x, cell.y) == AStarMap::CELL_OBSTACLE;
}

bool GridMC::isHittingTarget(Cell cell, const GridCar& car) const {
    const auto found = gameTargets.find(car.color);
    if (found == gameTargets.end()) return false;
    const auto& cells = found->second->occupiedCells;
    return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

void GridMC::onStartDraw(Event& event) {
    disarmHint();
    event.stopPropagation();
    raiseCars();

    auto car = checkSelectedCar(event.target());
    const auto* pointer = dynamic_cast<const PointerEvent*>(&event);
    if (!car || !pointer) {
        isDrawing = false;
        return;
    }
    currentCar = car;
    movePath[car->color].clear();
    openMoveRecordEntry(car->color);
    isDrawing = true;
    const Point local = globalToLocal({pointer->stageX(), pointer->stageY()});
    movePath[car->color].push_back(screenToGridOffset(local.x, local.y));
    listenForDrawing();
}

void GridMC::onDraw() {
    if (!isDrawing || !currentCar) {
        if (frameListener_ != 0) removeEventListener(frameListener_);
        frameListener_ = 0;
        return;
    }
    const Point local = globalToLocal(context_.stage.pointerPosition());
    const Rect area{gridBG->x, gridBG->y, static_cast<double>(baseW), static_cast<double>(baseH)};
    if (local.x < area.left() || local.y < area.top() || local.x > area.right() || local.y > area.bottom()) return;
    const Cell fingerCell = screenToMapOffset(local.x, local.y);
    if (!isInsideGrid(fingerCell)) return;

    const std::vector<Point>& path = movePath[currentCar->color];
    if (path.empty()) return;
    const Point p = mapToScreenOffsetPoint(fingerCell);
    const Point last = path.back();
    if (p != last) {
        const Cell lastCell = screenToMapOffset(last.x, last.y);
        if (orthogonallyAdjacent(fingerCell, lastCell)) {
            plotLine(p);
        } else if (!isHittingObstacle(fingerCell) && !isHittingObstacle(lastCell)) {
            fillGap(lastCell, fingerCell);
        }
    }
    drawLoop();
}

void GridMC::fillGap(Cell from, Cell to) {
    if (!astarMap) return;
    // The search runs from the finger's cell back to the path's end; its route starts at the
    // path's end, leaves the finger's cell out, and is plotted in that order.
    if (!astarMap->setEndPoints(to.x, to.y, from.x, from.y)) return;
    const auto route = astarMap->solve();
    if (!route) {
        logLine("board: no route from " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " +
                std::to_string(to.x) + "," + std::to_string(to.y) + "; the gap stays");
        return;
    }
    for (const Cell& cell : *route) {
        if (isHittingObstacle(cell)) break;
        if (!plotLine(mapToScreenOffsetPoint(cell))) break;
    }
}

bool GridMC::plotLine(Point p) {
    if (!currentCar) return false;
    const Cell cell = screenToMapOffset(p.x, p.y);
    if (!isInsideGrid(cell)) return false;
    if (isHittingObstacle(cell)) return false;

    std::vector<Point>& path = movePath[currentCar->color];
    const Point centre = mapToScreenOffsetPoint(cell);
    if (isHittingTarget(cell, *currentCar)) {
        // Into the cell entered, then the other one: the path is complete and ignores the finger
        // from here on, while the release still starts the drive.
        const auto& cells = gameTargets.at(currentCar->color)->occupiedCells;
        if (indexOfCell(path, cell) < 0) path.push_back(centre);
        for (const Cell& other : cells) {
            if (other != cell && indexOfCell(path, other) < 0) path.push_back(mapToScreenOffsetPoint(other));
        }
        if (frameListener_ != 0) removeEventListener(frameListener_);
        frameListener_ = 0;
        return false;
    }

    const int at = indexOfCell(path, cell);
    if (path.size() > 1 && at >= 0 && at != static_cast<int>(path.size()) - 1) {
        path.resize(static_cast<std::size_t>(at) + 1);   // back over the path: cut it here
        drawLoop();
        return false;
    }
    if (at < 0) path.push_back(centre);
    return true;
}

void GridMC::onStopDraw() {
    if (!isDrawing) return;
    stopListeningForDrawing();
    isDrawing = false;
    moveObject();   // a path of one point is a tap and costs nothing
}

void GridMC::drawLoop() {
    if (!canvas) return;
    canvas->graphics.clear();
    for (const std::string& color : carOrder_) {
        const auto found = gameCars.find(color);
        if (found != gameCars.end()) drawPathForCar(*found->second);
    }
}

void GridMC::drawPathForCar(const GridCar& car) {
    if (!canvas) return;
    const auto* path = pathOf(car.color);
    if (!path || path->empty()) return;
    const auto colour = colorValues.find(car.color);
    Graphics& g = canvas->graphics;
    g.lineStyle(LINE_THICKNESS, colour == colorValues.end() ? 0x000000 : colour->second, 1.0);
    g.moveTo(path->front().x, path->front().y);
    for (const Point& p : *path) g.lineTo(p.x, p.y);
}

}  // namespace zembra
