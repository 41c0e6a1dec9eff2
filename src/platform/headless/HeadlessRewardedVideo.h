// Rewarded video under script control. It has a video only when supported, configured, and the
// script says "ready" (isZoneReady also wants the configured zone). Showing one reports
// started at the next drain and, one drain later, either a reward and a successful finish, or
// (when the script says the player cuts it short) an unsuccessful finish without a reward.
// Readiness stays as scripted after a show, as a real client fetches the next video itself.
#pragma once

#include <memory>
#include <string>

#include "platform/headless/CallRecorder.h"
#include "runtime/services/Log.h"
#include "runtime/services/RewardedVideo.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HeadlessRewardedVideo : public RewardedVideo {
public:
    static constexpr int REWARD_AMOUNT = 1;

    HeadlessRewardedVideo(MainQueue& queue, std::shared_ptr<CallRecorder> recorder, std::shared_ptr<Log> log);

    bool isSupported() const override { return supported_; }
    void configure(const std::string& version, const std::string& appId, const std::string& zoneId) override;
    bool isZoneReady(const std::string& zoneId) const override;
    bool isReady() const override;
    void show(const std::string& zoneId, bool confirmFirst) override;

    void setSupported(bool on) { supported_ = on; }
    // "video ready" / "video none".
    void setVideoReady(bool ready) { zoneReady_ = generalReady_ = ready; }
    // The two answers apart, for a client whose zone has a video it cannot show yet.
    void setReadiness(bool zoneReady, bool generalReady) {
        zoneReady_ = zoneReady;
        generalReady_ = generalReady;
    }
    // Whether the next videos are watched to the end (the default) or cut short.
    void setWatchedToEnd(bool watched) { watchedToEnd_ = watched; }
    bool isConfigured() const { return configured_; }
    const std::string& zoneId() const { return zoneId_; }

private:
    MainQueue& queue_;
    std::shared_ptr<CallRecorder> recorder_;
    std::shared_ptr<Log> log_;
    std::string zoneId_;
    bool supported_ = true;
    bool configured_ = false;
    bool zoneReady_ = false;
    bool generalReady_ = false;
    bool watchedToEnd_ = true;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
