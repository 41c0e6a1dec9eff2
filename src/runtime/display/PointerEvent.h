// A press, move, release or click of one pointer (a finger, or the mouse on the desktop), given
// in stage coordinates. The local coordinates are worked out for whichever object is hearing the
// event at the moment, so each listener up the chain gets the point in its own space.
#pragma once

#include <string_view>

#include "runtime/display/Event.h"
#include "runtime/display/Geometry.h"

namespace zembra {

class PointerEvent : public Event {
public:
    // Pointer events always bubble, so "release anywhere" can be heard on the stage.
    PointerEvent(std::string_view type, double stageX, double stageY, int pointerId = 0);

    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }
    int pointerId() const { return pointerId_; }

    // The point in the space of the current target (of the target outside a dispatch).
    Point local() const;
    double localX() const { return local().x; }
    double localY() const { return local().y; }

private:
    double stageX_;
    double stageY_;
    int pointerId_;
};

}  // namespace zembra
