// Path drawing as the board shows it: a touch on a car (found by what the finger touched) starts
// its path in the model, every frame the finger's board point goes to the model, which applies
// the drawing rules, and the line is drawn from the paths the model holds.
#include <algorithm>
#include <cstdlib>

#include "board/ColourAid.h"
#include "board/GridMC.h"
#include "runtime/display/EventType.h"
#include "runtime/display/PointerEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/GameContext.h"

namespace zembra {

void GridMC::initDraw() {
    if (canvas) removeChild(canvas.get());
    canvas = std::make_shared<Shape>();
    canvas->name = "canvas";
    canvas->mouseEnabled = false;   // the touch belongs to what lies under the line
    addChild(canvas);
    listenForTouches();
}

void GridMC::listenForTouches() {
    // Capture phase: the board hears the touch before the piece under the finger does.
    if (touchListener_ == 0)
        touchListener_ = addEventListener(EventType::POINTER_DOWN, [this](Event& e) { onStartDraw(e); }, true);
    syncCursor();   // keys come back with touches
}

void GridMC::stopListeningForTouches() {
    if (touchListener_ != 0) removeEventListener(touchListener_);
    touchListener_ = 0;
    syncCursor();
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
        if (car->targetReached || model_.isDriving(car->color) || !tweens_.getTweensOf(*car).empty()) return nullptr;
        return found->second;
    }
    return nullptr;
}

bool GridMC::isHittingObstacle(Cell cell) const { return model_.isObstacle(cell); }

bool GridMC::isHittingTarget(Cell cell, const GridCar& car) const { return model_.isOwnSpot(cell, car.color); }

void GridMC::onStartDraw(Event& event) {
    // A touch takes over from the keys: the path they were laying goes, and so does the cursor.
    if (keyHeld_) dropHeld();
    cursor_.dismiss();
    syncCursor();
    disarmHint();
    event.stopPropagation();
    raiseCars();

    auto car = checkSelectedCar(event.target());
    const auto* pointer = dynamic_cast<const PointerEvent*>(&event);
    if (!car || !pointer) {
        model_.pressNothing();
        isDrawing = false;
        return;
    }
    startPath(car, globalToLocal({pointer->stageX(), pointer->stageY()}));
    listenForDrawing();
}

void GridMC::startPath(const std::shared_ptr<GridCar>& car, Point local) {
    currentCar = car;
    openMoveRecordEntry(car->color);
    model_.pressCar(car->color, local);
    isDrawing = model_.isDrawing();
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
    if (!model_.geometry().contains(model_.geometry().cellAt(local))) return;
    const auto* path = pathOf(currentCar->color);
    if (!path || path->empty()) return;
    model_.moveTo(local);
    handleModelEvents();
    if (model_.pathComplete()) {
        // The path is complete and ignores the finger from here on; the release still drives.
        if (frameListener_ != 0) removeEventListener(frameListener_);
        frameListener_ = 0;
    }
    drawLoop();
}

bool GridMC::plotLine(Point p) {
    const bool more = model_.plotLine(p);
    if (model_.pathComplete() && frameListener_ != 0) {
        removeEventListener(frameListener_);
        frameListener_ = 0;
    }
    return more;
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
    if (keyHeld_) drawHeldCells();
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
