/*
 * Builds the swipe event, reducing the offset to a sign: -40 gives -1, 0 gives 1.
 */
#include "runtime/display/SwipeEvent.h"

#include "runtime/display/EventType.h"

namespace zembra {

SwipeEvent::SwipeEvent(int offsetX, double stageX, double stageY)
    : Event(EventType::SWIPE, true, false), offsetX_(offsetX < 0 ? -1 : 1), stageX_(stageX), stageY_(stageY) {}

}  // namespace zembra
