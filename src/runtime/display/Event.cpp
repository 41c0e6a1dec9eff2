/*
 * Stores an event's identity and wipes target, phase and stop flags for each dispatch, while type,
 * bubbles and cancelable survive.
 */
#include "runtime/display/Event.h"

namespace zembra {

Event::Event(std::string_view type, bool bubbles, bool cancelable)
    : type_(type), bubbles_(bubbles), cancelable_(cancelable) {}

void Event::beginDispatch(DisplayObject* target) {
    target_ = target;
    currentTarget_ = nullptr;
    phase_ = EventPhase::NONE;
    propagationStopped_ = false;
    immediateStopped_ = false;
    defaultPrevented_ = false;
}

}  // namespace zembra
