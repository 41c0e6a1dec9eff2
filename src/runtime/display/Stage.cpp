#include "runtime/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/EventType.h"
#include "runtime/display/PointerEvent.h"
#include "runtime/display/SwipeEvent.h"
#include "runtime/display/WheelEvent.h"

namespace zembra {

namespace {

void collectForTick(const std::shared_ptr<DisplayObject>& object, std::vector<std::shared_ptr<Clip>>& clips,
                    std::vector<std::shared_ptr<DisplayObject>>& listeners, bool frozen) {
    if (object->hasEventListener(EventType::ENTER_FRAME)) listeners.push_back(object);
    if (const auto* container = dynamic_cast<const Container*>(object.get())) {
        frozen = frozen || container->timelinesFrozen;
        if (auto clip = std::dynamic_pointer_cast<Clip>(object); clip && clip->isPlaying() && !frozen)
            clips.push_back(std::move(clip));
        for (const auto& child : container->children()) collectForTick(child, clips, listeners, frozen);
    }
}

}  // namespace

Stage::Stage() { name = "stage"; }

void Stage::setNow(double ms) {
    // The last good time stays in force; a NaN would make every swipe comparison false.
    if (!std::isfinite(ms)) {
        logLine("Stage: ignored a time that is not a finite number");
        return;
    }
    nowMs_ = ms;
}

void Stage::tick() {
    if (ticking_) {
        logLine("Stage: tick() called from inside a tick; ignored");
        return;
    }
    struct TickScope {
        Stage& stage;
        explicit TickScope(Stage& s) : stage(s) { stage.ticking_ = true; }
        ~TickScope() {
            // Dropping the snapshot at once: removed objects must not live on until the next frame.
            stage.tickClips_.clear();
            stage.tickListeners_.clear();
            stage.ticking_ = false;
        }
        TickScope(const TickScope&) = delete;
        TickScope& operator=(const TickScope&) = delete;
    } scope(*this);

    const bool stageListens = hasEventListener(EventType::ENTER_FRAME);
    for (const auto& child : children()) collectForTick(child, tickClips_, tickListeners_, false);

    for (const auto& clip : tickClips_) {
        if (clip->isPlaying() && clip->stage() == this) clip->advance();
    }
    Event enterFrame(EventType::ENTER_FRAME);
    if (stageListens) dispatchAtTarget(enterFrame);
    for (const auto& object : tickListeners_) {
        if (object->stage() == this) object->dispatchAtTarget(enterFrame);
    }
}

bool Stage::acceptPoint(double px, double py, const char* what) const {
    if (std::isfinite(px) && std::isfinite(py)) return true;
    logLine(std::string("Stage: ignored a ") + what + " at a point that is not a finite number");
    return false;
}

DisplayObject* Stage::hitTarget(double px, double py) {
    if (!std::isfinite(px) || !std::isfinite(py)) return this;
    DisplayObject* hit = nullptr;
    // Stage space is the design space, so the children are tested through their own matrices.
    const auto& kids = children();
    // Later children are tried first and the first hit ends the loop.
    for (auto it = kids.rbegin(); it != kids.rend() && !hit; ++it) hit = (*it)->pickAt((*it)->localMatrix(), {px, py});
    return hit ? hit : this;
}

void Stage::setTouchReach(double stageUnits) { reach_ = std::isfinite(stageUnits) && stageUnits > 0 ? stageUnits : 0; }

bool Stage::takesPresses(const DisplayObject* object, const DisplayObject* below) {
    for (const DisplayObject* o = object; o != nullptr && o != below; o = o->parent())
        if (o->hasEventListener(EventType::CLICK) || o->hasEventListener(EventType::POINTER_DOWN) ||
            o->hasEventListener(EventType::POINTER_UP))
            return true;
    return false;
}

bool Stage::reachesPast(const DisplayObject* hit, const DisplayObject* near) {
    // What the two share: a layer above both that hears every touch does not count.
    const auto holdsHit = [hit](const DisplayObject* a) {
        for (const DisplayObject* o = hit; o != nullptr; o = o->parent())
            if (o == a) return true;
        return false;
    };
    const DisplayObject* shared = near;
    while (shared != nullptr && !holdsHit(shared)) shared = shared->parent();
    return takesPresses(near, shared) && !takesPresses(hit, shared);
}

DisplayObject* Stage::pressTarget(double px, double py) {
    DisplayObject* hit = hitTarget(px, py);
    if (reach_ <= 0) return hit;
    // Two rings of eight points, the nearer first: the first that lands on a control takes the
    // press, unless the point itself is on something of its own that takes presses.
    constexpr double PI = 3.14159265358979323846;
    for (const double r : {reach_ / 2, reach_}) {
        for (int i = 0; i < 8; ++i) {
            DisplayObject* near = hitTarget(px + r * std::cos(i * PI / 4), py + r * std::sin(i * PI / 4));
            if (near != hit && near != this && reachesPast(hit, near)) return near;
        }
    }
    return hit;
}

namespace {
// How much further than a press a release may land from its control.
constexpr double RELEASE_REACH = 1.5;
}  // namespace

DisplayObject* Stage::releaseTarget(double px, double py, const Press* press) {
    DisplayObject* target = pressTarget(px, py);
    if (reach_ <= 0 || press == nullptr) return target;
    // A release near what the finger pressed is that object's, even when the press changed its
    // look (a pressed button shrinks away from the finger) or the finger rolled a little.
    DisplayObject* pressed = livePressTarget(*press);
    if (pressed == nullptr || pressed == target || pressed == this) return target;
    const Rect box = pressed->getBounds(this);
    const double dx = std::max({box.x - px, 0.0, px - (box.x + box.width)});
    const double dy = std::max({box.y - py, 0.0, py - (box.y + box.height)});
    return std::hypot(dx, dy) <= RELEASE_REACH * reach_ && reachesPast(target, pressed) ? pressed : target;
}

bool Stage::isPointerDown(int pointerId) const {
    return std::any_of(presses_.begin(), presses_.end(), [pointerId](const Press& p) { return p.pointerId == pointerId; });
}

DisplayObject* Stage::livePressTarget(const Press& press) const {
    DisplayObject* object = nullptr;
    // The stage is recognised by address before the weak pointer is consulted, since that pointer
    // is empty when no shared pointer owns the stage.
    if (press.targetRaw == this) {
        object = const_cast<Stage*>(this);
    } else if (!press.target.expired()) {
        object = press.targetRaw;
    }
    return object && object->stage() == this ? object : nullptr;
}

void Stage::pointerDown(double px, double py, int pointerId) {
    if (!acceptPoint(px, py, "press")) return;
    pointer_ = {px, py};
    DisplayObject* target = pressTarget(px, py);
    // A second press of a pointer that never reported its release replaces the first.
    std::erase_if(presses_, [pointerId](const Press& p) { return p.pointerId == pointerId; });
    presses_.push_back({pointerId, target->weak_from_this(), target, {px, py}, nowMs_});
    PointerEvent event(EventType::POINTER_DOWN, px, py, pointerId);
    target->dispatchEvent(event);
}

// Goes to whatever lies under the pointer now, even if another object was pressed.
void Stage::pointerMove(double px, double py, int pointerId) {
    if (!acceptPoint(px, py, "move")) return;
    pointer_ = {px, py};
    PointerEvent event(EventType::POINTER_MOVE, px, py, pointerId);
    hitTarget(px, py)->dispatchEvent(event);
}

void Stage::pointerUp(double px, double py, int pointerId) {
    if (!acceptPoint(px, py, "release")) return;
    pointer_ = {px, py};
    std::optional<Press> press;
    const auto it = std::find_if(presses_.begin(), presses_.end(), [pointerId](const Press& p) { return p.pointerId == pointerId; });
    DisplayObject* target = releaseTarget(px, py, it != presses_.end() ? &*it : nullptr);
    const std::shared_ptr<DisplayObject> holdTarget = target->weak_from_this().lock();
    if (it != presses_.end()) {
        press = *it;
        presses_.erase(it);   // the pointer is up before anyone hears of it
    }

    PointerEvent up(EventType::POINTER_UP, px, py, pointerId);
    target->dispatchEvent(up);
    if (!press) return;

    // Re-read after each dispatch: a handler may have removed either object.
    const std::shared_ptr<DisplayObject> holdPressed = press->target.lock();
    if (DisplayObject* pressed = livePressTarget(*press); pressed == target && target->stage() == this) {
        PointerEvent click(EventType::CLICK, px, py, pointerId);
        target->dispatchEvent(click);
    }

    const double dx = px - press->start.x;
    const double dy = py - press->start.y;
    const double ms = nowMs_ - press->startMs;
    if (std::abs(dx) >= SWIPE_MIN_DISTANCE && std::abs(dx) >= 2 * std::abs(dy) && ms <= SWIPE_MAX_MS) {
        SwipeEvent swipe(dx > 0 ? 1 : -1, px, py);
        DisplayObject* to = livePressTarget(*press);
        (to ? to : this)->dispatchEvent(swipe);
    }
}

// Leaves pointerPosition() and the stored presses untouched.
void Stage::wheel(double px, double py, double dx, double dy) {
    if (!acceptPoint(px, py, "wheel turn")) return;
    if (!std::isfinite(dx) || !std::isfinite(dy)) {
        logLine("Stage: ignored a wheel turn by an amount that is not a finite number");
        return;
    }
    WheelEvent event(dx, dy, px, py);
    hitTarget(px, py)->dispatchEvent(event);
}

}  // namespace zembra
