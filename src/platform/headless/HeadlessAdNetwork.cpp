/*
 * Builds ads that share this network's queue, recorder and script. They hold the same script
 * object, so a change made through script() also reaches the later loads of ads already handed
 * out.
 */
#include "platform/headless/HeadlessAdNetwork.h"

namespace zembra {

HeadlessAdNetwork::HeadlessAdNetwork(MainQueue& queue, std::shared_ptr<CallRecorder> recorder)
    : queue_(queue), recorder_(std::move(recorder)) {}

std::shared_ptr<AdBanner> HeadlessAdNetwork::createBanner(const std::string& adUnitId, BannerSize size) {
    if (recorder_) recorder_->record("ads.createBanner", adUnitId, size == BannerSize::Standard ? "standard" : "other");
    auto banner = std::make_shared<HeadlessAdBanner>(adUnitId, queue_, script_, recorder_);
    // The list shares ownership, so a banner lives at least as long as the network, even if the
    // caller drops it.
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<AdInterstitial> HeadlessAdNetwork::createInterstitial(const std::string& adUnitId) {
    if (recorder_) recorder_->record("ads.createInterstitial", adUnitId);
    auto interstitial = std::make_shared<HeadlessAdInterstitial>(adUnitId, queue_, script_, recorder_);
    interstitials_.push_back(interstitial);
    return interstitial;
}

}  // namespace zembra
