// The art of the level result popups, each a dimmed sheet over the whole design area with a
// panel in the middle.
//   "LevelWinPopUp":  bg (the dim sheet), titleTxt, starsClip (frame n + 1 lights n stars),
//                     movesTxt, and the buttons prevBtn (holding lockedIcon), resumeBtn
//                     (replay) and nextBtn
//   "LevelLosePopUp": titleTxt, retryBtn and mc_valet, holding valetClip, a badge with the
//                     count text valetCount
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class ResultPopUpArt {
public:
    static constexpr int STAR_FRAMES = 4;   // 0, 1, 2 or 3 stars lit

    static void buildLevelWinPopUp(Clip& popup);
    static void buildLevelLosePopUp(Clip& popup);
    // A plain pause menu until the full one exists: resume and replay.
    static void buildPauseMenu(Clip& menu);
};

}  // namespace zembra
