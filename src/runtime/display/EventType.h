// The names of the events the display tree itself sends. Game code may dispatch events of its
// own under any other name; these are the ones the stage and the containers produce.
#pragma once

#include <string_view>

namespace zembra {

struct EventType {
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view POINTER_DOWN = "pointerDown";
    static constexpr std::string_view POINTER_MOVE = "pointerMove";
    static constexpr std::string_view POINTER_UP = "pointerUp";
    static constexpr std::string_view CLICK = "click";
    static constexpr std::string_view SWIPE = "swipe";
    static constexpr std::string_view WHEEL = "wheel";
};

}  // namespace zembra
