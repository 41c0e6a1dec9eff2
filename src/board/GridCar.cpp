/*
 * Puts a car together from its art and a hidden crash box, then keeps its frame in step with its
 * colour. A bare constructed car has null child pointers; create() fills them, so it is the way to
 * get a finished car.
 */
#include "board/GridCar.h"

#include "art/ArtLibrary.h"
#include "board/CarColors.h"
#include "runtime/display/Shape.h"

namespace zembra {

std::shared_ptr<Clip> GridCar::makeCrashBox() {
    auto hit = std::make_shared<Clip>();
    hit->name = "hitCar";
    hit->visible = false;
    auto box = std::make_shared<Shape>();
    box->graphics.beginFill(0xFF00FF, 0.5);
    box->graphics.drawRect(HIT_LEFT, HIT_TOP, HIT_WIDTH, HIT_HEIGHT);
    box->graphics.endFill();
    hit->addChild(box);
    return hit;
}

std::shared_ptr<GridCar> GridCar::create() {
    auto car = std::make_shared<GridCar>();
    car->name = "GridCar";
    ArtLibrary::dress("GridCar", *car);
    car->labelColourFrames();
    car->addChild(makeCrashBox());
    // The box must already be a named child when this lookup runs.
    car->hitCar = car->as<Clip>("hitCar");
    car->clip = car->as<Clip>("clip");
    car->aidClip = car->as<Clip>("aidClip");
    car->gotoAndStop(car->color);
    return car;
}

void GridCar::setColor(const std::string& colorName) {
    if (!CarColors::isColorName(colorName)) {
        logTo(logSink, "GridCar: unknown colour \"" + colorName + "\"; stays " + color);
        return;
    }
    color = colorName;
    gotoAndStop(color);
}

void GridCar::init(int pX, int pY, int length, int angleIn) {
    _initObject(pX, pY, length, angleIn, OBJECT_CAR);
}

void GridCar::keepMarksUpright() {
    // The turns add up to nothing: at rotation 90 the clip gets -90 and reads upright.
    if (clip) clip->rotation = -rotation;
    if (aidClip) aidClip->rotation = -rotation;
}

}  // namespace zembra
