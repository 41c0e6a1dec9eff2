// The out-of-moves popup over the board: retry, or a valet with the stock on its badge. The
// shell reuses it while it is up; its set-up (the buttons, the badge) runs when it is added to
// the stage. With no valets left the valet button still answers: the board opens the no-valets
// popup over this one.
#pragma once

#include <memory>

#include "board/LevelData.h"
#include "runtime/display/Clip.h"

namespace zembra {

struct GameContext;
class LevelHost;
class PanelHost;
struct RunState;

class LevelLosePopUp : public Clip {
public:
    LevelLosePopUp(GameContext& context, RunState& run, PanelHost& panels, LevelHost& levels);

    void onRetryClick();
    void onValetClick();

    const char* typeName() const override { return "LevelLosePopUp"; }

private:
    void setUp();

    GameContext& context_;
    RunState& run_;
    PanelHost& panels_;
    LevelHost& levels_;
    LevelData& levelData;   // the run's, through the host
    bool wired_ = false;
};

}  // namespace zembra
