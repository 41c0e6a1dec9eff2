// The desktop's rewarded video: a five-second local "clip" in the overlay layer, a little car
// crossing a lot while a progress bar empties, with a skip button. Watched to the end it reports
// a reward and a successful finish; skipped, an unsuccessful finish and no reward. It reports
// started when the clip begins. Every report arrives at a drain of the main queue, never
// inside a call.
//
// Time comes from the game Clock, read on every frame of the stage, and not from the tweens:
// the game pauses every tween when it pauses a level, and a clip frozen that way under a
// full-screen overlay could never end. For the same reason readiness is worked out from the
// clock (configured at least LOAD_DELAY_MS ago) instead of from a delayed call. The clip stays
// ready after a show, as a real client has fetched the next video by then; while one plays,
// there is no other. Made unsupported, it is never configured and never has a video.
#pragma once

#include <memory>
#include <string>

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/services/Log.h"
#include "runtime/services/RewardedVideo.h"
#include "runtime/time/Clock.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class LocalRewardedVideo : public RewardedVideo {
public:
    static constexpr double CLIP_MS = 5000;
    static constexpr double LOAD_DELAY_MS = 1500;
    static constexpr int REWARD_AMOUNT = 1;
    static constexpr const char* REWARD_NAME = "valet";
    static constexpr double BAR_WIDTH = 480;

    LocalRewardedVideo(std::shared_ptr<Container> overlayLayer, MainQueue& queue, const Clock& clock,
                       std::shared_ptr<Log> log, bool supported = true);
    ~LocalRewardedVideo() override;
    LocalRewardedVideo(const LocalRewardedVideo&) = delete;
    LocalRewardedVideo& operator=(const LocalRewardedVideo&) = delete;

    bool isSupported() const override { return supported_; }
    void configure(const std::string& version, const std::string& appId, const std::string& zoneId) override;
    bool isZoneReady(const std::string& zoneId) const override;
    bool isReady() const override;
    void show(const std::string& zoneId, bool confirmFirst) override;

    bool isConfigured() const { return configured_; }
    // The confirmation or the clip is on screen.
    bool isShowing() const { return node_ != nullptr; }
    // Milliseconds of the clip still to play; 0 when none plays.
    double remainingMs() const;

private:
    std::shared_ptr<Container> buildConfirm();
    std::shared_ptr<Container> buildClip();
    void startClip();
    void onFrame();
    void end(bool watched);
    void takeDown();

    std::shared_ptr<Container> overlay_;
    MainQueue& queue_;
    const Clock& clock_;
    std::shared_ptr<Log> log_;
    bool supported_;
    bool configured_ = false;
    std::string zoneId_;
    double readyAtMs_ = 0;
    double clipStartMs_ = 0;
    bool clipPlaying_ = false;
    std::shared_ptr<Container> node_;
    std::shared_ptr<Shape> barFill_;
    std::shared_ptr<Shape> car_;
    std::shared_ptr<TextField> countdown_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
