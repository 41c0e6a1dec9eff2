/*
 * Builds the wheel event, storing amounts and stage position as given, without rounding or
 * clamping.
 */
#include "runtime/display/WheelEvent.h"

#include "runtime/display/EventType.h"

namespace zembra {

WheelEvent::WheelEvent(double deltaX, double deltaY, double stageX, double stageY)
    : Event(EventType::WHEEL, true, false), deltaX_(deltaX), deltaY_(deltaY), stageX_(stageX), stageY_(stageY) {}

}  // namespace zembra
