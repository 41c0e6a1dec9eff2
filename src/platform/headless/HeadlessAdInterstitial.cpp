/*
 * Models an interstitial as a ready flag and a counter. load() fixes its outcome from the script
 * when called and applies it from the main queue, provided the object still exists; show() then
 * spends the flag.
 */
#include "platform/headless/HeadlessAdInterstitial.h"

namespace zembra {

HeadlessAdInterstitial::HeadlessAdInterstitial(std::string adUnitId, MainQueue& queue,
                                               std::shared_ptr<const HeadlessAdScript> script,
                                               std::shared_ptr<CallRecorder> recorder)
    : adUnitId_(std::move(adUnitId)), queue_(queue), script_(std::move(script)), recorder_(std::move(recorder)) {}

void HeadlessAdInterstitial::load() {
    if (recorder_) recorder_->record("ads.interstitial.load");
    const bool fills = script_ ? script_->interstitialFills : true;
    const std::string reason = script_ ? script_->noFillReason : std::string("no fill");
    queue_.post([this, alive = std::weak_ptr<int>(alive_), fills, reason] {
        if (alive.expired()) return;
        if (!fills) {
            if (recorder_) recorder_->record("ads.interstitial.loadFailed", reason);
            onLoadFailed.dispatch(reason);
            return;
        }
        // Readiness is a flag, not a tally: two loads followed by two shows count one showing.
        ready_ = true;
        if (recorder_) recorder_->record("ads.interstitial.loaded");
        onLoaded.dispatch();
    });
}

void HeadlessAdInterstitial::show() {
    // Recorded before the flag is cleared, so the line tells a real showing (true) from one that
    // did nothing (false).
    if (recorder_) recorder_->record("ads.interstitial.show", ready_);
    if (!ready_) return;
    ready_ = false;
    ++shown_;
}

}  // namespace zembra
