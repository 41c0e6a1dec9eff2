// The no-valets popup, over the board or over the out-of-moves popup: the board has paused and
// left play (levelData.InGame false) when it opens. Store leaves for the store through the board;
// back takes the level up again and leaves an out-of-moves popup underneath where it was.
#pragma once

#include <memory>

#include "runtime/display/Clip.h"

namespace zembra {

class LevelHost;
class PanelHost;
struct RunState;

class AskStorePopUp {
public:
    static std::shared_ptr<Clip> build(RunState& run, PanelHost& panels, LevelHost& levels);
};

}  // namespace zembra
