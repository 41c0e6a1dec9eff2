// The shell's side of the ads, the rewarded video and push: it owns the three helpers (made with
// the shell, so the push badge's store opens then), sets them up at start-up, and answers the
// video helper's five signals: the loading overlay goes, and while the store is open its list
// hears of a reward or of a poll that found nothing.
//
// No wait on a video is left open: a show that was asked for but never starts ends after
// SHOW_START_TIMEOUT_MS as a failed one, and a press of the store's offer that finds no video
// polls afresh (the store's rule), which ends with a video or with the free valet.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdHelper.h"
#include "ads/PushHelper.h"
#include "ads/RewardedVideoHelper.h"
#include "runtime/GameContext.h"
#include "runtime/time/Timer.h"
#include "screens/AdsHost.h"

namespace zembra {

class QVR_Stage;

class ShellAds : public AdsHost {
public:
    // The push server's names for the game.
    static constexpr const char* APP_VERSION = "1.3";
    static constexpr const char* PNS_ENVIRONMENT = "production";
    // The reminder that the store's video offer is back.
    static constexpr int NOTIFICATION_ID = 1092014;
    static constexpr std::int64_t NOTIFICATION_DELAY_S = 14400;
    static constexpr const char* NOTIFICATION_TITLE = "Zembra";
    static constexpr const char* NOTIFICATION_MESSAGE = "Your FREE valet is waiting!";
    static constexpr const char* NOTIFICATION_ACTION = "Cool!";
    static constexpr const char* FREE_VALET_TITLE = "Free Valet";
    static constexpr const char* FREE_VALET_MESSAGE = "Ooops! No video\u2026but you still get a free valet!";
    static constexpr double SHOW_START_TIMEOUT_MS = 10000;

    explicit ShellAds(QVR_Stage& shell);
    ~ShellAds();

    // Start-up: push (step 4), the video client and its first poll (step 10), the ads (step 11).
    void initPNS();
    void initRewardedVideoHelper(const std::string& appId, const std::string& zoneId);
    void setUpAds(bool phone);

    // The banner as the screens want it.
    void setBannerVisible(bool shown);
    bool callVideoAd() override;
    void setLocalNotification() override;
    // The rest of AdsHost, answered by the three helpers.
    bool isVideoAvailable() const override;
    void setVideoCallFromStore(bool fromStore) override;
    void initVideoTimer() override { video_.initVideoTimer(); }
    void clearVideoTimer() override { video_.clearVideoTimer(); }
    std::optional<std::string> getPushBadge() const override { return push_.getBadge(); }
    void resetPushBadge() override { push_.resetBadge(); }
    void checkInterstitial() override { ads_.checkInterstitial(); }
    std::shared_ptr<const Image> getPromoImage() const override { return ads_.getPromoImage(); }
    std::string getPromoLink() const override { return ads_.getPromoLink(); }
    std::string getPromoCampaign() const override { return ads_.ingame_promo_campaign; }
    void showFreeValetAlert();

    AdHelper& ads() { return ads_; }
    const AdHelper& ads() const { return ads_; }
    RewardedVideoHelper& video() { return video_; }
    const RewardedVideoHelper& video() const { return video_; }
    PushHelper& push() { return push_; }
    const PushHelper& push() const { return push_; }

    // The five handlers of the video helper's signals.
    void onVideoAvailSuccess();
    void onVideoAvailFail();
    void onVideoShownSuccess();
    void onVideoShownFailed();
    void onRewardSuccess();

    // The helpers' counters, for the runner's state.
    nlohmann::json toStateJson() const;

private:
    void endShowWait();

    QVR_Stage& shell_;
    GameContext& context_;
    AdHelper ads_;
    RewardedVideoHelper video_;
    PushHelper push_;
    Timer showWait_;
    int notificationsScheduled_ = 0;
};

}  // namespace zembra
