// One event on its way through the display tree. The dispatcher (DisplayObject::dispatchEvent)
// fills in the target, the current target and the phase as it walks; listeners read them and
// may stop the walk or cancel the default action. An Event is a plain value that the sender
// owns; subclasses (PointerEvent, SwipeEvent) add their data and are told apart by type().
#pragma once

#include <string>
#include <string_view>

namespace zembra {

class DisplayObject;

// NONE outside a dispatch; CAPTURE on the ancestors from the stage down, TARGET on the target
// itself, BUBBLE on the ancestors back up (only for events that bubble).
enum class EventPhase { NONE, CAPTURE, TARGET, BUBBLE };

class Event {
public:
    explicit Event(std::string_view type, bool bubbles = false, bool cancelable = false);
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    DisplayObject* target() const { return target_; }
    DisplayObject* currentTarget() const { return currentTarget_; }
    EventPhase phase() const { return phase_; }

    // The listeners of the current object still run; no further object hears the event.
    void stopPropagation() { propagationStopped_ = true; }
    // Not even the remaining listeners of the current object run.
    void stopImmediatePropagation() {
        propagationStopped_ = true;
        immediateStopped_ = true;
    }
    bool isPropagationStopped() const { return propagationStopped_; }
    bool isImmediatePropagationStopped() const { return immediateStopped_; }

    // Has an effect only on a cancelable event.
    void preventDefault() {
        if (cancelable_) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    friend class DisplayObject;
    // A fresh dispatch starts clean, so one Event value can be sent again.
    void beginDispatch(DisplayObject* target);

    std::string type_;
    bool bubbles_ = false;
    bool cancelable_ = false;
    DisplayObject* target_ = nullptr;
    DisplayObject* currentTarget_ = nullptr;
    EventPhase phase_ = EventPhase::NONE;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
    bool defaultPrevented_ = false;
};

}  // namespace zembra
