/*
 * Keeps the stage point and converts it afresh on each local() call; with no target set, the stage
 * coordinates come back unchanged.
 */
#include "runtime/display/PointerEvent.h"

#include "runtime/display/DisplayObject.h"

namespace zembra {

// The final false makes preventDefault() do nothing here.
PointerEvent::PointerEvent(std::string_view type, double stageX, double stageY, int pointerId)
    : Event(type, true, false), stageX_(stageX), stageY_(stageY), pointerId_(pointerId) {}

Point PointerEvent::local() const {
    const DisplayObject* space = currentTarget() ? currentTarget() : target();
    const Point stagePoint{stageX_, stageY_};
    return space ? space->globalToLocal(stagePoint) : stagePoint;
}

}  // namespace zembra
