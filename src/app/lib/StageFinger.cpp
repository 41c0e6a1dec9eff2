/*
 * Passes presses, moves and releases on to the stage and remembers the last point, whichever phase
 * it came with.
 */
#include "app/lib/StageFinger.h"

#include <stdexcept>

namespace zembra {

void StageFinger::put(PointerPhase phase, Point at) {
    at_ = at;
    stage_.setNow(clock_.now());
    switch (phase) {
        case PointerPhase::Down: stage_.pointerDown(at.x, at.y); break;
        case PointerPhase::Move: stage_.pointerMove(at.x, at.y); break;
        case PointerPhase::Up: stage_.pointerUp(at.x, at.y); break;
    }
}

void StageFinger::tap(Point at) {
    put(PointerPhase::Down, at);
    put(PointerPhase::Up, at);
}

Point StageFinger::centreOf(const DisplayObject& object, const std::string& what) {
    const Rect box = object.getBounds(nullptr);
    if (box.isEmpty()) throw std::out_of_range("'" + what + "' draws nothing, so it has no centre to tap");
    // A box at x 10 that is 40 wide has its centre at x 30.
    return {box.x + box.width / 2, box.y + box.height / 2};
}

}  // namespace zembra
