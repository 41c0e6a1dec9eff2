/*
 * Plays a banner's life as state changes and recorded calls. load() settles its outcome from the
 * script at once but delivers it through the main queue, where the creative size is set before
 * listeners hear of it. Showing and removing only flip a flag, independent of loading, so a
 * removed banner keeps its size and placement.
 */
#include "platform/headless/HeadlessAdBanner.h"

namespace zembra {

HeadlessAdBanner::HeadlessAdBanner(std::string adUnitId, MainQueue& queue,
                                   std::shared_ptr<const HeadlessAdScript> script,
                                   std::shared_ptr<CallRecorder> recorder)
    : adUnitId_(std::move(adUnitId)), queue_(queue), script_(std::move(script)), recorder_(std::move(recorder)) {}

void HeadlessAdBanner::load() {
    if (recorder_) recorder_->record("ads.banner.load");
    // The answer follows the script as it is now, like a request already on its way.
    const HeadlessAdScript s = script_ ? *script_ : HeadlessAdScript{};
    // The queued work may outlive the banner. alive_ dies with it, so the weak pointer tells
    // whether this can still be used.
    queue_.post([this, alive = std::weak_ptr<int>(alive_), s] {
        if (alive.expired()) return;
        // A failed load leaves the size of an earlier successful one in place, so isLoaded() stays
        // true after it.
        if (!s.bannerFills) {
            if (recorder_) recorder_->record("ads.banner.loadFailed", s.noFillReason);
            onLoadFailed.dispatch(s.noFillReason);
            return;
        }
        creativeWidth_ = s.creativeWidth;
        creativeHeight_ = s.creativeHeight;
        if (recorder_) recorder_->record("ads.banner.loaded", creativeWidth_, creativeHeight_);
        onLoaded.dispatch();
    });
}

void HeadlessAdBanner::show() {
    if (recorder_) recorder_->record("ads.banner.show");
    shown_ = true;
}

void HeadlessAdBanner::remove() {
    if (recorder_) recorder_->record("ads.banner.remove");
    shown_ = false;
}

void HeadlessAdBanner::setPlacement(const BannerPlacement& placement) {
    if (placement == placement_) return;   // re-alignment to the same place is not news
    if (recorder_) recorder_->record("ads.banner.place", placement.x, placement.y, placement.width, placement.height);
    placement_ = placement;
}

void HeadlessAdBanner::click() {
    if (recorder_) recorder_->record("ads.banner.clicked");
    onClicked.dispatch();
}

}  // namespace zembra
