/*
 * Works out how long the game can rest by asking the sources of change in turn: queue, tweens,
 * pointer and display tree first, the timers last. Any of the first four gives zero at once.
 */
#include "app/lib/SessionActivity.h"

#include <algorithm>
#include <limits>

#include "runtime/display/Clip.h"
#include "runtime/display/EventType.h"

namespace zembra {

namespace {

// Whether the subtree has anything that moves on its own at every tick.
bool animates(const DisplayObject& object, bool frozen = false) {
    // Tested before freezing is considered, so a listener counts even under frozen timelines.
    if (object.hasEventListener(EventType::ENTER_FRAME)) return true;
    const auto* container = dynamic_cast<const Container*>(&object);
    if (!container) return false;
    // Freezing passes down to all descendants; none can lift it.
    frozen = frozen || container->timelinesFrozen;
    if (const auto* clip = dynamic_cast<const Clip*>(container); clip && clip->isPlaying() && !frozen) return true;
    return std::any_of(container->children().begin(), container->children().end(),
                       [frozen](const auto& child) { return animates(*child, frozen); });
}

}  // namespace

double msUntilWork(GameSession& session) {
    if (session.queue().pending() > 0 || session.tweens().anyMoving()) return 0;
    const Stage& stage = *session.stage();
    if (stage.isPointerDown() || animates(stage)) return 0;
    const auto due = session.timers().nextDueMs();
    if (!due) return std::numeric_limits<double>::infinity();
    // A timer already overdue, say due at 500 when the clock is at 520, gives 0 and not -20.
    return std::max(0.0, *due - session.clock().now());
}

}  // namespace zembra
