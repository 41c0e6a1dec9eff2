// A player's car: two cells long, one of the six colours, dragged by the player along a path to
// the spot of its colour. Its art frame is its colour's number; `hitCar` is the box that crash and
// parking tests use, `clip` shows its number on frame 2, `aidClip` the colour aid's shape.
#pragma once

#include <memory>
#include <string>

#include "board/BoardModel.h"
#include "board/GridObject.h"

namespace zembra {

class GridCar : public GridObject {
public:
    static constexpr int carLength = 2;
    // The crash box, in the car's own units (60 per cell, head cell centred on the origin, facing
    // +x): inside the body, so cars on neighbouring cells never touch. Crash and parking tests use
    // it; the level tool sweeps the same box.
    static constexpr double HIT_LEFT = BoardModel::CAR_BOX.x;
    static constexpr double HIT_TOP = BoardModel::CAR_BOX.y;
    static constexpr double HIT_WIDTH = BoardModel::CAR_BOX.width;
    static constexpr double HIT_HEIGHT = BoardModel::CAR_BOX.height;

    // A car dressed with its art, showing the default colour.
    static std::shared_ptr<GridCar> create();

    std::string color = "BLUE";
    bool targetReached = false;
    std::shared_ptr<Clip> hitCar;
    std::shared_ptr<Clip> clip;
    // The colour aid's shape: frame 2 shows it.
    std::shared_ptr<Clip> aidClip;

    // Stores the colour and shows its frame; an unknown name is logged and changes nothing.
    void setColor(const std::string& colorName);
    void init(int pX, int pY, int length, int angle);
    // The number and the colour-aid shape take back the car's turn, so they read upright
    // whichever way it faces or turns, as the spots' do. Called wherever the car turns.
    void keepMarksUpright();

    const char* typeName() const override { return "GridCar"; }

private:
    static std::shared_ptr<Clip> makeCrashBox();
};

}  // namespace zembra
