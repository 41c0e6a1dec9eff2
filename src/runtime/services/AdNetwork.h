// The banner and interstitial ad network client: makes the banner and the interstitial for
// their ad units. The game makes one of each per run and keeps them.
#pragma once

#include <memory>
#include <string>

#include "runtime/services/AdBanner.h"
#include "runtime/services/AdInterstitial.h"

namespace zembra {

enum class BannerSize {
    Standard,   // the network's standard phone banner
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual std::shared_ptr<AdBanner> createBanner(const std::string& adUnitId, BannerSize size) = 0;
    virtual std::shared_ptr<AdInterstitial> createInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace zembra
