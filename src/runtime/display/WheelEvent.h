// A turn of the mouse wheel (or a two-finger scroll on a touchpad), sent to the object under the
// pointer and bubbling up. The amounts are in wheel notches, fractions allowed: positive deltaY
// is a turn away from the player (scroll up), positive deltaX a scroll to the right.
#pragma once

#include "runtime/display/Event.h"

namespace zembra {

class WheelEvent : public Event {
public:
    WheelEvent(double deltaX, double deltaY, double stageX, double stageY);

    double deltaX() const { return deltaX_; }
    double deltaY() const { return deltaY_; }
    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }

private:
    double deltaX_;
    double deltaY_;
    double stageX_;
    double stageY_;
};

}  // namespace zembra
