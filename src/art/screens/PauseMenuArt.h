// The art of the pause menu ("PauseMenu"): bg (dim sheet and panel), titleTxt, the big
// resumeBtn, the pills levelSelectionBtn, menuBtn and helpBtn, and the round buttons muteBtn
// (holding volumeControl: frame 1 sound on, frame 2 muted), facebookBtn, twitterBtn and
// moreGamesBtn, each with a caption under it.
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class PauseMenuArt {
public:
    static void buildPauseMenu(Clip& menu);
};

}  // namespace zembra
