// A plain pause menu, so a paused level can always be taken up again: resume, or replay.
#pragma once

#include <memory>

#include "runtime/display/Clip.h"

namespace zembra {

class ScreenHost;

class PauseMenu {
public:
    static std::shared_ptr<Clip> build(ScreenHost& host);
};

}  // namespace zembra
