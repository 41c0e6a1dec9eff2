// What the headless ad network answers, shared by the network and every ad it made: whether a
// load fills, and the size of a banner creative. Changing it affects the loads that follow.
#pragma once

#include <string>

namespace zembra {

struct HeadlessAdScript {
    bool bannerFills = true;
    bool interstitialFills = true;
    int creativeWidth = 320;    // the standard phone banner, in pixels
    int creativeHeight = 50;
    std::string noFillReason = "no fill";
};

}  // namespace zembra
