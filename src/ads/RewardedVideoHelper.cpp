/*
 * Connects a rewarded-video client to the shell's signals. Set-up hooks three client reports, then
 * passes the ids on; from there the poll and the show request go through the same readiness test.
 * A poll ends in one of two signals, or in none when it is cleared or restarted. The client's
 * handlers hold a bare pointer to this object, so the destructor takes them off again.
 */
#include "ads/RewardedVideoHelper.h"

namespace zembra {

RewardedVideoHelper::RewardedVideoHelper(Timers& timers, std::shared_ptr<RewardedVideo> client, std::shared_ptr<Log> log)
    : client_(std::move(client)), log_(std::move(log)), videoTimer_(timers, POLL_MS, POLL_CHECKS) {
    videoTimer_.tick.add([this] { onPollTick(); });
}

RewardedVideoHelper::~RewardedVideoHelper() {
    for (const auto& unsubscribe : unsubscribes_) unsubscribe();
}

void RewardedVideoHelper::logLine(const std::string& line) const {
    if (log_) log_->write(line);
}

void RewardedVideoHelper::initRewardedVideo(const std::string& appId, const std::string& zoneId) {
    if (!client_) {
        logLine("video: no rewarded-video client");
        return;
    }
    if (!client_->isSupported()) {
        // configured_ stays false here, so a later call tests the client again.
        logLine("video: rewarded video is not supported on this device; the client stays unconfigured");
        return;
    }
    // A second call would add the handlers twice and double every signal, so the first ids stay in
    // force.
    if (configured_) return;
    const auto client = client_;
    const auto started = client->onStarted.add([this] { onVideoShownSuccess.dispatch(); });
    const auto finished = client->onFinished.add([this](bool success) {
        if (!success) onVideoShownFailed.dispatch();
    });
    // The amount and the reward's name do not matter: one reward is one valet.
    const auto reward = client->onReward.add([this](bool success, int, const std::string&) {
        if (success) onVideoRewardSuccess.dispatch();
    });
    // The closure shares ownership of the client, so the signals it removes from still exist when
    // the destructor runs it.
    unsubscribes_.push_back([client, started, finished, reward] {
        client->onStarted.remove(started);
        client->onFinished.remove(finished);
        client->onReward.remove(reward);
    });
    appId_ = appId;
    zoneId_ = zoneId;
    configured_ = true;
    // Comes last, so a report made during this call already finds its handlers.
    client->configure(CLIENT_VERSION, appId, zoneId);
}

bool RewardedVideoHelper::isVideoReady() const {
    return client_ && client_->isZoneReady(zoneId_) && client_->isReady();
}

void RewardedVideoHelper::initVideoTimer() {
    videoTimer_.reset();
    pollChecks_ = 0;
    ++pollsStarted_;
    videoTimer_.start();
}

void RewardedVideoHelper::clearVideoTimer() { videoTimer_.reset(); }

void RewardedVideoHelper::onPollTick() {
    ++pollChecks_;
    // Tested before the limit: a video that turns up at check 20 still counts as a success.
    if (isVideoReady()) {
        // Stopped before the signal, because a listener may start a new poll, which a later reset
        // would kill.
        videoTimer_.reset();
        onVideoAvailSuccess.dispatch();
        return;
    }
    if (pollChecks_ >= POLL_CHECKS) {
        videoTimer_.reset();
        onVideoAvailFailed.dispatch();
    }
}

bool RewardedVideoHelper::callVideoAd() {
    if (!isVideoReady()) return false;
    // Counts requests passed to the client, not refused calls or videos that played to the end.
    ++showsAsked_;
    client_->show(zoneId_, false);
    return true;
}

nlohmann::json RewardedVideoHelper::toStateJson() const {
    return {{"configured", configured_},
            {"ready", isVideoReady()},
            {"pollRunning", isPollRunning()},
            {"pollChecks", pollChecks_},
            {"pollsStarted", pollsStarted_},
            {"showsAsked", showsAsked_}};
}

}  // namespace zembra
