// The level-complete popup: stars and moves left for the level just won, with previous, replay
// and next. Built fresh for every show; every button works from the level after the one just won
// (LevelData.currentLevelNum is moved on by one while it is built).
#pragma once

#include <memory>

#include "runtime/display/Clip.h"

namespace zembra {

class ScreenHost;

class LevelWinPopUp {
public:
    static std::shared_ptr<Clip> build(ScreenHost& host);
};

}  // namespace zembra
