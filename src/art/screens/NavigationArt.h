// The art of the navigation bar ("Navigation"): a 580 x 90 strip under the board with the
// previous, replay, valet and next buttons. Named children:
//   prevBtn, nextBtn   arrow buttons, each holding a padlock lockIcon (shown when locked)
//   resetBtn           replay the level
//   mc_valet           the valet button, holding blink (frame 1 still; frames 2.. a glow ring,
//                      looping) and valetClip, a badge with the count text valetCount
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class NavigationArt {
public:
    static constexpr double WIDTH = 580;
    static constexpr double HEIGHT = 90;
    static constexpr int BLINK_FRAMES = 41;

    static void buildNavigation(Clip& navigation);
};

}  // namespace zembra
