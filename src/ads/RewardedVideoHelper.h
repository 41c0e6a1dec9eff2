// Wraps the rewarded-video client: configures it, polls it once a second (twenty checks at most)
// for a ready video, asks it to play one, and turns what it reports into five signals the shell
// listens to. One per run, owned by the shell.
//
// A video counts as ready only when the zone and the client as a whole both say so, at the poll
// and at the show alike, so a poll that succeeded is always followed by a show that happens.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/Signal.h"
#include "runtime/services/Log.h"
#include "runtime/services/RewardedVideo.h"
#include "runtime/time/Timer.h"
#include "runtime/time/Timers.h"

namespace zembra {

class RewardedVideoHelper {
public:
    static constexpr double POLL_MS = 1000;
    static constexpr int POLL_CHECKS = 20;
    static constexpr const char* CLIENT_VERSION = "1.0";

    RewardedVideoHelper(Timers& timers, std::shared_ptr<RewardedVideo> client, std::shared_ptr<Log> log);
    ~RewardedVideoHelper();
    RewardedVideoHelper(const RewardedVideoHelper&) = delete;
    RewardedVideoHelper& operator=(const RewardedVideoHelper&) = delete;

    // Configures a supported client for the zone and listens to its reports.
    void initRewardedVideo(const std::string& appId, const std::string& zoneId);
    // A new availability poll; one still running is stopped first, without a signal.
    void initVideoTimer();
    // Stops the poll without a signal.
    void clearVideoTimer();
    // Asks the client to play the zone's video when one is ready; false (and nothing asked)
    // when none is.
    bool callVideoAd();
    bool isVideoReady() const;

    bool isPollRunning() const { return videoTimer_.running(); }
    // Checks made by the running or the last poll.
    int pollChecks() const { return pollChecks_; }
    int pollsStarted() const { return pollsStarted_; }
    int showsAsked() const { return showsAsked_; }
    bool isConfigured() const { return configured_; }
    const std::string& zoneId() const { return zoneId_; }

    nlohmann::json toStateJson() const;

    Signal<> onVideoAvailSuccess;
    Signal<> onVideoAvailFailed;
    Signal<> onVideoShownSuccess;
    Signal<> onVideoShownFailed;
    Signal<> onVideoRewardSuccess;

private:
    void onPollTick();
    void logLine(const std::string& line) const;

    std::shared_ptr<RewardedVideo> client_;
    std::shared_ptr<Log> log_;
    Timer videoTimer_;
    std::string appId_;
    std::string zoneId_;
    bool configured_ = false;
    int pollChecks_ = 0;
    int pollsStarted_ = 0;
    int showsAsked_ = 0;
    std::vector<std::function<void()>> unsubscribes_;
};

}  // namespace zembra
