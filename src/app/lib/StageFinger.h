// The one way every host puts a finger on the stage (the scenario runner, the game tests and the
// level verifier): the stage hears the clock's time first, then the press, move or release.
#pragma once

#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Stage.h"
#include "runtime/time/Clock.h"

namespace zembra {

enum class PointerPhase { Down, Move, Up };

class StageFinger {
public:
    StageFinger(Stage& stage, const Clock& clock) : stage_(stage), clock_(clock) {}

    void put(PointerPhase phase, Point at);
    // Press and release on the spot.
    void tap(Point at);
    Point position() const { return at_; }

    // The centre of what the object draws, in stage coordinates; throws when it draws nothing.
    static Point centreOf(const DisplayObject& object, const std::string& what);

private:
    Stage& stage_;
    const Clock& clock_;
    Point at_;
};

}  // namespace zembra
