// The desktop's ad network: house ads for the game itself instead of a real network, so the
// game's banner and interstitial flows run and can be seen. Every ad it makes draws in the
// one overlay layer. Made with loadsFail, every load reports a failure, to see the game's
// no-fill paths.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/standins/HouseAdBanner.h"
#include "platform/desktop/standins/HouseAdInterstitial.h"
#include "runtime/display/Container.h"
#include "runtime/services/AdNetwork.h"
#include "runtime/services/Log.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HouseAdNetwork : public AdNetwork {
public:
    // screen gives the window's size in pixels, for the banner's pixel placement; without one
    // the screen is taken to be the stage at scale 1.
    HouseAdNetwork(std::shared_ptr<Container> overlayLayer, MainQueue& queue, std::shared_ptr<Log> log,
                   HouseAdBanner::ScreenSource screen = {}, bool loadsFail = false);

    std::shared_ptr<AdBanner> createBanner(const std::string& adUnitId, BannerSize size) override;
    std::shared_ptr<AdInterstitial> createInterstitial(const std::string& adUnitId) override;

    bool loadsFail() const { return loadsFail_; }
    // Once a frame: banners follow a change of the window's size.
    void frame();
    // Where a tap on a banner made from now on leads (the maker's more-games page), or, with no
    // page to lead to, what it does instead.
    void setClickThrough(std::shared_ptr<UrlOpener> opener, std::string url) {
        opener_ = std::move(opener);
        clickUrl_ = std::move(url);
    }
    void setTapNotice(std::function<void()> notice) { tapNotice_ = std::move(notice); }

private:
    std::shared_ptr<Container> overlay_;
    MainQueue& queue_;
    std::shared_ptr<Log> log_;
    HouseAdBanner::ScreenSource screen_;
    bool loadsFail_;
    std::shared_ptr<UrlOpener> opener_;
    std::string clickUrl_;
    std::function<void()> tapNotice_;
    std::vector<std::weak_ptr<HouseAdBanner>> banners_;
};

}  // namespace zembra
