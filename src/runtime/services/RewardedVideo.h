// The rewarded-video network client. Once configured for an app and a reward zone it fetches
// videos by itself; the game asks whether one is ready, asks it to play one, and hears how it
// went through the three reports. A client that is not supported on the device is never
// configured and never has a video.
#pragma once

#include <string>

#include "runtime/Signal.h"

namespace zembra {

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    virtual bool isSupported() const = 0;
    virtual void configure(const std::string& version, const std::string& appId, const std::string& zoneId) = 0;
    // A video of this zone can be shown now.
    virtual bool isZoneReady(const std::string& zoneId) const = 0;
    // The client as a whole can show a rewarded video now.
    virtual bool isReady() const = 0;
    // Plays the zone's video full screen; confirmFirst asks the player before it starts. The
    // reports follow; without a ready video nothing happens and nothing is reported.
    virtual void show(const std::string& zoneId, bool confirmFirst) = 0;

    Signal<> onStarted;
    Signal<bool> onFinished;                                          // success
    Signal<bool, int, const std::string&> onReward;                   // success, amount, reward name
};

}  // namespace zembra
