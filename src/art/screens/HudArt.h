// The art of the in-game bar ("HUD"): a 580 x 100 strip above the board with the level number,
// the parked count and the moves left, and the pause button at its right end. Named children:
//   levelNumTxt, parkedTxt   value texts
//   moveClip                 holds the text moveTxt (moves left)
//   mc_effect                frame 1 still; frames 2.. a pulsing ring round the moves (looping)
//   pauseBtn                 the pause button
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class HudArt {
public:
    static constexpr double WIDTH = 580;
    static constexpr double HEIGHT = 100;
    static constexpr int EFFECT_FRAMES = 31;

    static void buildHUD(Clip& hud);
};

}  // namespace zembra
