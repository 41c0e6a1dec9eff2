// The art of the loading overlay ("LoadingScreen"): a dark sheet over the whole stage that takes
// every touch, a turning ring and a line of text under it. Named children:
//   bg          the sheet
//   spinner     the ring, one turn over its frames (looping)
//   messageTxt  a centred, wrapping text
#pragma once

#include "runtime/display/Clip.h"

namespace zembra {

class LoadingArt {
public:
    static constexpr int SPINNER_FRAMES = 48;

    static void buildLoadingScreen(Clip& overlay);
};

}  // namespace zembra
