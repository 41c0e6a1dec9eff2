// Paths laid from the keyboard: the cell cursor, and a car picked up, steered and let go by keys.
// Every step goes through the same calls a finger makes (the model's press, move and release),
// so the drawing rules are the finger's: unit steps, obstacles, the snap into the spot, cutting
// back over the path.
#include <algorithm>

#include "board/GridMC.h"
#include "board/RunFlags.h"
#include "runtime/display/Stage.h"
#include "runtime/GameContext.h"

namespace zembra {

bool GridMC::answersKeys() const {
    if (!stage() || touchListener_ == 0) return false;
    for (const DisplayObject* o = this; o; o = o->parent()) {
        if (!o->visible) return false;
    }
    // Whatever covers the cursor's cell would take a finger's touch there: it takes the keys too.
    const Cell at = cursor_.cell();
    const Point p = cellToStage(at.x, at.y);
    for (const DisplayObject* o = context_.stage.hitTarget(p.x, p.y); o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

std::optional<std::pair<int, int>> GridMC::cursorCell() const {
    if (!cursor_.called() || !answersKeys()) return std::nullopt;
    return std::make_pair(cursor_.cell().x, cursor_.cell().y);
}

bool GridMC::keyboardKey(BoardKey key) {
    if (!answersKeys()) return false;
    // A finger is drawing: the keys wait for it, and Escape stays the back key.
    if (isDrawing && !keyHeld_) return key != BoardKey::Escape;
    if (keyHeld_) {
        if (key == BoardKey::Escape) {
            dropHeld();
        } else if (key == BoardKey::Enter) {
            letGoHeld();
        } else {
            layHeldPath(key);
        }
    } else if (key == BoardKey::Escape) {
        return false;
    } else if (!cursor_.called()) {
        // Before the cursor is up, Enter is not the board's (it may press a focused control);
        // the first arrow only shows where the cursor is.
        if (key == BoardKey::Enter) return false;
        callCursor();
    } else if (key == BoardKey::Enter) {
        pickUpAtCursor();
    } else {
        cursor_.move(key);
    }
    disarmHint();
    syncCursor();
    return true;
}

void GridMC::callCursor() {
    // The first time, on the first car that can move: where a player starts anyway.
    std::optional<Cell> first;
    for (const std::string& color : carOrder_) {
        const BoardModel::Car* car = model_.car(color);
        if (car && checkSelectedCar(pieceOf(color))) {
            first = model_.carCells(*car).front();
            break;
        }
    }
    cursor_.call(first);
}

void GridMC::pickUpAtCursor() {
    const Cell at = cursor_.cell();
    for (const BoardModel::Car& state : model_.cars()) {
        const std::vector<Cell> cells = model_.carCells(state);
        if (std::find(cells.begin(), cells.end(), at) == cells.end()) continue;
        // The finger's test of what may be picked up: not parked, not driving, not being pushed.
        const std::shared_ptr<GridCar> car = checkSelectedCar(pieceOf(state.color));
        if (!car) continue;
        raiseCars();
        startPath(car, model_.geometry().centre(at));
        keyHeld_ = isDrawing;
        drawLoop();
        return;
    }
}

void GridMC::layHeldPath(BoardKey key) {
    if (!currentCar) return;
    const auto* path = pathOf(currentCar->color);
    if (!path || path->empty()) return;
    const Cell next = BoardCursor::step(model_.geometry().cellAt(path->back()), key);
    if (!model_.geometry().contains(next)) return;
    model_.moveTo(next);
    const unsigned generation = levelGeneration_;
    handleModelEvents();
    if (generation != levelGeneration_ || !currentCar) return;
    // The cursor stays on the path's end: a step into an obstacle leaves both where they were.
    if (const auto* now = pathOf(currentCar->color); now && !now->empty()) cursor_.moveTo(model_.geometry().cellAt(now->back()));
    if (model_.pathComplete()) {
        letGoHeld();   // snapped into its spot: nothing is left to lay
        return;
    }
    drawLoop();
}

void GridMC::letGoHeld() {
    keyHeld_ = false;
    isDrawing = false;
    moveObject();   // as a lifted finger: a path of one cell is a tap and costs nothing
    drawLoop();
}

void GridMC::dropHeld() {
    keyHeld_ = false;
    isDrawing = false;
    model_.dropPath();
    handleModelEvents();
    drawLoop();
}

void GridMC::syncCursor() {
    const bool shown = cursor_.called() && answersKeys();
    cursor_.draw(shown, keyHeld_ && currentCar ? currentCar->color : std::string(), flags.colourAidStatus);
    const auto& clip = cursor_.clip();
    if (shown && getChildIndex(clip) != numChildren() - 1) setChildIndex(clip, numChildren() - 1);
}

void GridMC::drawHeldCells() {
    if (!canvas || !currentCar) return;
    const auto* path = pathOf(currentCar->color);
    if (!path) return;
    Graphics& g = canvas->graphics;
    g.lineStyle(HELD_CELL_EDGE, HELD_CELL_EDGE_COLOUR, 0.7);
    g.beginFill(HELD_CELL_COLOUR);
    for (const Point& p : *path) g.drawCircle(p.x, p.y, HELD_CELL_RADIUS * model_.geometry().artScale());
    g.endFill();
}

}  // namespace zembra
