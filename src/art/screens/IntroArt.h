// The art of the intro screen ("IntroScreen"): the game's name over a lot at night, a car under
// it, the play button and a line for a message. Named children:
//   bg          the full-screen lot behind everything (hidden while the menu backdrop shows)
//   titleTxt    the game's name
//   introBtn    the play button
//   messageTxt  a centred, wrapping message, empty and hidden until there is one
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class IntroArt {
public:
    static constexpr double PLAY_Y = 700;

    static void buildIntroScreen(Clip& intro);
};

}  // namespace zembra
