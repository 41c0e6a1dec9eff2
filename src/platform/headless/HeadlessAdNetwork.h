// The headless ad network: makes headless banners and interstitials that all follow one ad
// script, and keeps them so tests and the runner can look at them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/CallRecorder.h"
#include "platform/headless/HeadlessAdBanner.h"
#include "platform/headless/HeadlessAdInterstitial.h"
#include "platform/headless/HeadlessAdScript.h"
#include "runtime/services/AdNetwork.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HeadlessAdNetwork : public AdNetwork {
public:
    HeadlessAdNetwork(MainQueue& queue, std::shared_ptr<CallRecorder> recorder);

    std::shared_ptr<AdBanner> createBanner(const std::string& adUnitId, BannerSize size) override;
    std::shared_ptr<AdInterstitial> createInterstitial(const std::string& adUnitId) override;

    HeadlessAdScript& script() { return *script_; }
    // The most recently made ones; null before any.
    std::shared_ptr<HeadlessAdBanner> banner() const { return banners_.empty() ? nullptr : banners_.back(); }
    std::shared_ptr<HeadlessAdInterstitial> interstitial() const {
        return interstitials_.empty() ? nullptr : interstitials_.back();
    }

private:
    MainQueue& queue_;
    std::shared_ptr<CallRecorder> recorder_;
    std::shared_ptr<HeadlessAdScript> script_ = std::make_shared<HeadlessAdScript>();
    std::vector<std::shared_ptr<HeadlessAdBanner>> banners_;
    std::vector<std::shared_ptr<HeadlessAdInterstitial>> interstitials_;
};

}  // namespace zembra
