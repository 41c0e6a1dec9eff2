/*
 * Walks the display tree depth first, adding a button's name before those of its children. An
 * invisible object ends its whole branch.
 */
#include "screens/ScreenState.h"

#include "runtime/display/Container.h"
#include "runtime/display/EventType.h"

namespace zembra {

namespace {

void collect(const DisplayObject& object, std::vector<std::string>& out) {
    if (!object.visible) return;
    if (object.mouseEnabled && object.hasEventListener(EventType::CLICK)) out.push_back(object.name);
    const auto* container = dynamic_cast<const Container*>(&object);
    // With mouseChildren off the children are skipped, but the object itself may already have been
    // listed.
    if (!container || !container->mouseChildren) return;
    for (int i = 0; i < container->numChildren(); ++i) collect(*container->getChildAt(i), out);
}

}  // namespace

// Starts from the children, so the screen's own name is never in the list.
std::vector<std::string> ScreenState::liveButtons(const DisplayObject& screen) {
    std::vector<std::string> out;
    const auto* container = dynamic_cast<const Container*>(&screen);
    if (!screen.visible || !container) return out;
    for (int i = 0; i < container->numChildren(); ++i) collect(*container->getChildAt(i), out);
    return out;
}

}  // namespace zembra
