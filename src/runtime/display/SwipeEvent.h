// A quick horizontal stroke, reported at release to the object the stroke started on. Only the
// direction matters to the game (page left or right), so that is all it carries.
#pragma once

#include "runtime/display/Event.h"

namespace zembra {

class SwipeEvent : public Event {
public:
    // offsetX: +1 for a stroke to the right, -1 to the left (any negative value means left).
    explicit SwipeEvent(int offsetX, double stageX = 0, double stageY = 0);

    int offsetX() const { return offsetX_; }
    // Where the stroke ended, in stage coordinates.
    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }

private:
    int offsetX_;
    double stageX_;
    double stageY_;
};

}  // namespace zembra
