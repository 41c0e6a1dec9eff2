/*
 * Makes the banners and interstitials, handing each one the shared overlay, queue, log and
 * loadsFail setting, and keeps weak references to the banners so the per-frame call can refit
 * those still alive.
 */
#include "platform/desktop/standins/HouseAdNetwork.h"

namespace zembra {

HouseAdNetwork::HouseAdNetwork(std::shared_ptr<Container> overlayLayer, MainQueue& queue, std::shared_ptr<Log> log,
                               HouseAdBanner::ScreenSource screen, bool loadsFail)
    : overlay_(std::move(overlayLayer)),
      queue_(queue),
      log_(std::move(log)),
      screen_(std::move(screen)),
      loadsFail_(loadsFail) {
    if (!overlay_ && log_) log_->write("ads: no overlay layer; house ads load but never show");
    if (loadsFail_ && log_) log_->write("ads: house ads are switched off; every load will fail");
}

std::shared_ptr<AdBanner> HouseAdNetwork::createBanner(const std::string& adUnitId, BannerSize) {
    // The house strip has one size; the standard phone banner is the only size the game asks for.
    auto banner = std::make_shared<HouseAdBanner>(adUnitId, overlay_, queue_, log_, screen_, loadsFail_);
    // Passes on the tap settings in force now; a later setClickThrough or setTapNotice does not
    // reach this banner.
    banner->setClickThrough(opener_, clickUrl_);
    banner->setTapNotice(tapNotice_);
    // The list owns no banner, so entries of destroyed ones are dropped here, or it would grow
    // with each banner made.
    std::erase_if(banners_, [](const std::weak_ptr<HouseAdBanner>& b) { return b.expired(); });
    banners_.push_back(banner);
    return banner;
}

void HouseAdNetwork::frame() {
    for (const auto& weak : banners_)
        if (const auto banner = weak.lock()) banner->refitToScreen();
}

std::shared_ptr<AdInterstitial> HouseAdNetwork::createInterstitial(const std::string& adUnitId) {
    return std::make_shared<HouseAdInterstitial>(adUnitId, overlay_, queue_, log_, loadsFail_);
}

}  // namespace zembra
