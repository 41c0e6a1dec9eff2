// One banner advertisement of the ad network: fetched, put on screen and taken off again (it
// can come back), placed and sized in whole screen pixels. The creative's own size is known
// once a creative has loaded, which is why the game re-aligns the banner on the loaded report.
#pragma once

#include <string>

#include "runtime/Signal.h"

namespace zembra {

// Placement and size of a banner, in screen pixels from the top-left corner.
struct BannerPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const BannerPlacement&) const = default;
};

class AdBanner {
public:
    virtual ~AdBanner() = default;

    // Fetches a creative; the answer is onLoaded or onLoadFailed.
    virtual void load() = 0;
    virtual void show() = 0;
    // Takes the banner off screen; it stays loaded and can be shown again.
    virtual void remove() = 0;
    virtual BannerPlacement placement() const = 0;
    virtual void setPlacement(const BannerPlacement& placement) = 0;
    // The loaded creative's pixel size; 0 before any creative has loaded.
    virtual int creativeWidth() const = 0;
    virtual int creativeHeight() const = 0;

    Signal<> onLoaded;
    Signal<const std::string&> onLoadFailed;   // carries the network's reason
    Signal<> onClicked;
};

}  // namespace zembra
