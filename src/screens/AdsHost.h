// What a screen asks of the shell's ads: the store's rewarded video and its reminder, the push
// badge of the more-games buttons, the interstitial's count of level ends and the promotion.
// One of the shell's narrow hosts; the shell's ad services implement it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/display/Image.h"

namespace zembra {

class AdsHost {
public:
    virtual ~AdsHost() = default;

    // ---- The store's video offer ----
    // The last availability poll found a video.
    virtual bool isVideoAvailable() const = 0;
    virtual void setVideoCallFromStore(bool fromStore) = 0;
    // Asks for the video; false when none is ready (nothing is shown then).
    virtual bool callVideoAd() = 0;
    // A new 20-second availability poll, and stopping it (neither sends a signal at once).
    virtual void initVideoTimer() = 0;
    virtual void clearVideoTimer() = 0;
    // The reminder that the video offer is back, four hours from now.
    virtual void setLocalNotification() = 0;

    // ---- The push badge ----
    // The badge a push brought for the more-games buttons; none when there is none.
    virtual std::optional<std::string> getPushBadge() const = 0;
    // The more-games page was opened: the badge goes.
    virtual void resetPushBadge() = 0;

    // ---- The interstitial and the promotion ----
    // The level end counts towards the interstitial ad.
    virtual void checkInterstitial() = 0;
    // The promotion's picture (null when there is none), its link and its campaign name.
    virtual std::shared_ptr<const Image> getPromoImage() const = 0;
    virtual std::string getPromoLink() const = 0;
    virtual std::string getPromoCampaign() const = 0;
};

}  // namespace zembra
