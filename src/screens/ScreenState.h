// What the runner's state says of a screen: the buttons a player can press on it now, by name,
// in drawing order. A button counts when it and everything above it is visible and it takes
// presses (it answers a click and is not switched off), so a locked arrow or a hidden rate panel
// is left out.
#pragma once

#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace zembra {

class ScreenState {
public:
    static std::vector<std::string> liveButtons(const DisplayObject& screen);
};

}  // namespace zembra
