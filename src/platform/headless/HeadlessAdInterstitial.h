// An interstitial that shows nothing: a load makes it ready at the next drain (or reports a
// failure, as the shared ad script says); showing a ready one uses it up and counts it.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/headless/CallRecorder.h"
#include "platform/headless/HeadlessAdScript.h"
#include "runtime/services/AdInterstitial.h"
#include "runtime/time/MainQueue.h"

namespace zembra {

class HeadlessAdInterstitial : public AdInterstitial {
public:
    HeadlessAdInterstitial(std::string adUnitId, MainQueue& queue, std::shared_ptr<const HeadlessAdScript> script,
                           std::shared_ptr<CallRecorder> recorder);

    void load() override;
    bool isReady() const override { return ready_; }
    void show() override;

    const std::string& adUnitId() const { return adUnitId_; }
    std::size_t shownCount() const { return shown_; }

private:
    std::string adUnitId_;
    MainQueue& queue_;
    std::shared_ptr<const HeadlessAdScript> script_;
    std::shared_ptr<CallRecorder> recorder_;
    bool ready_ = false;
    std::size_t shown_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace zembra
