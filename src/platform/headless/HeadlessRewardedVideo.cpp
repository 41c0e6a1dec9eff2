/*
 * Gates a show on support, configuration and both readiness flags, then plays it as two chained
 * queue tasks, one for the start and one for the outcome. Listeners run inside those tasks and may
 * destroy this object, so the weak alive token is checked again before the object is used after a
 * dispatch.
 */
#include "platform/headless/HeadlessRewardedVideo.h"

namespace zembra {

HeadlessRewardedVideo::HeadlessRewardedVideo(MainQueue& queue, std::shared_ptr<CallRecorder> recorder,
                                             std::shared_ptr<Log> log)
    : queue_(queue), recorder_(std::move(recorder)), log_(std::move(log)) {}

void HeadlessRewardedVideo::configure(const std::string& version, const std::string& appId, const std::string& zoneId) {
    if (recorder_) recorder_->record("video.configure", version, appId, zoneId);
    // The zone and configured_ keep their earlier values, so a client first configured while
    // unsupported needs another configure() once support is on.
    if (!supported_) {
        if (log_) log_->write("video: configure on a device where rewarded video is not supported ignored");
        return;
    }
    zoneId_ = zoneId;
    configured_ = true;
}

bool HeadlessRewardedVideo::isZoneReady(const std::string& zoneId) const {
    return supported_ && configured_ && zoneReady_ && zoneId == zoneId_;
}

bool HeadlessRewardedVideo::isReady() const { return supported_ && configured_ && generalReady_; }

void HeadlessRewardedVideo::show(const std::string& zoneId, bool confirmFirst) {
    if (recorder_) recorder_->record("video.show", zoneId, confirmFirst);
    // Both answers must hold: after setReadiness(true, false) the zone has a video, yet the show
    // ends here with a log line and no callbacks.
    if (!isZoneReady(zoneId) || !isReady()) {
        if (log_) log_->write("video: show asked with no ready video for zone \"" + zoneId + "\"");
        return;
    }
    // Read at the call, so a setWatchedToEnd() made during playback affects only later shows.
    const bool watched = watchedToEnd_;
    const std::weak_ptr<int> alive = alive_;
    queue_.post([this, alive, watched] {
        if (alive.expired()) return;
        if (recorder_) recorder_->record("video.started");
        onStarted.dispatch();
        if (alive.expired()) return;
        // The end comes at the drain after the start, as a video takes its time.
        queue_.post([this, alive, watched] {
            if (alive.expired()) return;
            if (watched) {
                if (recorder_) recorder_->record("video.reward", true, REWARD_AMOUNT);
                onReward.dispatch(true, REWARD_AMOUNT, "valet");
                if (alive.expired()) return;
            }
            if (recorder_) recorder_->record("video.finished", watched);
            onFinished.dispatch(watched);
        });
    });
}

}  // namespace zembra
