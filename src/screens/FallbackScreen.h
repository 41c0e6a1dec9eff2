// A plain screen that stands in for one of the game's screens until that screen is built: a
// title, a line of text and two buttons with actions, so whatever led here still leaves the
// player somewhere that answers. Its buttons are wired when it is built.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Clip.h"

namespace zembra {

class FallbackScreen : public Clip {
public:
    struct Button {
        std::string caption;
        std::function<void()> action;
    };

    FallbackScreen(const std::string& slotName, const std::string& title, const std::string& message, Button play,
                   Button back);

    const char* typeName() const override { return "FallbackScreen"; }
};

}  // namespace zembra
