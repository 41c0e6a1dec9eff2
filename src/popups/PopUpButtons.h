// Wiring a popup's named button to an action.
#pragma once

#include <functional>
#include <memory>

#include "runtime/display/Clip.h"
#include "runtime/display/EventType.h"

namespace zembra::PopUpButtons {

inline void onClick(const std::shared_ptr<Clip>& popup, const char* button, std::function<void()> action) {
    popup->as<Clip>(button)->addEventListener(EventType::CLICK, [action = std::move(action)](Event&) { action(); });
}

}  // namespace zembra::PopUpButtons
