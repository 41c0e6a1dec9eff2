// One full-screen interstitial advertisement: fetched ahead of its turn, then shown only if a
// creative is ready. A turn without a ready creative simply passes.
#pragma once

#include <string>

#include "runtime/Signal.h"

namespace zembra {

class AdInterstitial {
public:
    virtual ~AdInterstitial() = default;

    virtual void load() = 0;
    // A creative has loaded and has not been shown yet.
    virtual bool isReady() const = 0;
    // Shows the ready creative full screen; without one it does nothing.
    virtual void show() = 0;

    Signal<> onLoaded;
    Signal<const std::string&> onLoadFailed;   // carries the network's reason
};

}  // namespace zembra
